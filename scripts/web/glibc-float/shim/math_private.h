/* The few internals of glibc that its single-precision functions (sysdeps/ieee754/flt-32) use,
   for compiling them outside glibc, for WebAssembly: word access, branch hints, the kernels'
   declarations. */
#pragma once
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#define GET_FLOAT_WORD(i, d) \
  do {                       \
    float f_ = (d);          \
    uint32_t w_;             \
    memcpy(&w_, &f_, 4);     \
    (i) = w_;                \
  } while (0)
#define SET_FLOAT_WORD(d, i) \
  do {                       \
    uint32_t w_ = (i);       \
    float f_;                \
    memcpy(&f_, &w_, 4);     \
    (d) = f_;                \
  } while (0)
#ifndef __glibc_likely
#define __glibc_likely(c) __builtin_expect((c), 1)
#define __glibc_unlikely(c) __builtin_expect((c), 0)
#endif
#define attribute_hidden
#define __ieee754_sqrtf sqrtf
#define __fabsf fabsf
#define __copysignf copysignf
#define __set_errno(e) (errno = (e))
float __ieee754_acosf(float);
float __ieee754_atan2f(float, float);
float __atanf(float);
float __kernel_tanf(float, float, int);

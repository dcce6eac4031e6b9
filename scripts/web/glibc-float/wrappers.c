/* The public names of glibc's single-precision functions, as its wrappers give them (the domain
   checks of acosf are inside __ieee754_acosf already), and the error helper sinf and cosf call.
   Linked into the web build ahead of the C library's own (musl's), whose results differ in the
   last bit often enough to change a live world's trace. */
#include <errno.h>
#include <math.h>

float __ieee754_acosf(float);
float __ieee754_atan2f(float, float);
float __atanf(float);
float __tanf(float);

float acosf(float x) { return __ieee754_acosf(x); }
float atan2f(float y, float x) { return __ieee754_atan2f(y, x); }
float atanf(float x) { return __atanf(x); }
float tanf(float x) { return __tanf(x); }

/* As glibc's math_errf.c: a NaN for an argument out of the domain, errno EDOM. */
float __math_invalidf(float x) {
  float y = (x - x) / (x - x);
  if (!isnan(x)) errno = EDOM;
  return y;
}

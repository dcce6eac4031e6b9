/* Keep the compiler from folding or dropping the operations that raise exceptions. */
#pragma once
#define math_opt_barrier(x) ({ __typeof(x) __x = (x); __asm__("" : "+r"(__x)); __x; })
#define math_force_eval(x) ({ __typeof(x) __x = (x); __asm__ __volatile__("" : : "r"(__x)); })

/*
 * Both expand to a no-op that never evaluates x, so no underflow is forced.
 */
#pragma once
#define math_check_force_underflow(x) ((void)0)
#define math_check_force_underflow_nonneg(x) ((void)0)

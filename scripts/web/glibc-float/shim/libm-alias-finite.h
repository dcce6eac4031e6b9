/*
 * Expands to nothing, so a source's finite alias line defines no symbol.
 */
#pragma once
#define libm_alias_finite(a, b)

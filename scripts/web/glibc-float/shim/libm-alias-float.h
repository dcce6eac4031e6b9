/* glibc names each function under several aliases; one name is enough here. */
#pragma once
#define libm_alias_float(a, b)

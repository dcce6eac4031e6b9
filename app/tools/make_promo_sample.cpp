// Build step: writes the sample cross-promotion folder that `swordplay promo-server` serves when
// no folder is given.
#include <cstdio>

#include "app/promo_server.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_promo_sample DIR\n");
    return 2;
  }
  if (!app::WriteSamplePromoFolder(argv[1])) {
    std::fprintf(stderr, "make_promo_sample: cannot write the sample folder %s\n", argv[1]);
    return 1;
  }
  return 0;
}

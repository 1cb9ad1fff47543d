#include "framework/VQTMessage.h"

#include <cstdio>
#include <initializer_list>

void VQTPrintMessage(const char* prefix, const char* text, const char* suffix) {
  for (const char* piece : {prefix, text, suffix})
    if (piece) fputs(piece, stdout);
  fflush(stdout);
}

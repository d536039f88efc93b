#pragma once

// Whether a shared library is in the process: for tests that check what a
// window or a part loads, and when.

#include <link.h>

#include <cstring>

// Whether a loaded shared library's file name contains the text.
inline bool Loaded(const char* text) {
  struct Search {
    const char* text;
    bool found;
  } search{text, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::strstr(info->dlpi_name, s->text)) s->found = true;
        return 0;
      },
      &search);
  return search.found;
}

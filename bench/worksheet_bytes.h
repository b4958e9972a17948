#pragma once
// A worksheet file for the benchmarks that run the whole program, written without the program.
#include <cstdio>
#include <string>

namespace dl::bench {

inline std::string Padded(std::string text, size_t n) {
  text.resize(n, ' ');
  return text;
}

// Writes a worksheet file of the current layout, byte by byte: names people "NURSE n" over weeks
// weeks from Wednesday 06-Mar-1996 in field size 3, every cell a shift; false when it could not.
inline bool WriteShiftWorksheet(const std::string& path, int names, int weeks) {
  int days = weeks * 7;
  std::string h(128, ' ');
  h.replace(0, 5, std::string("5.07\0", 5));
  h.replace(6, 12, std::string("06-Mar-1996\0", 12));
  h[18] = '3';
  h.replace(19, 12, std::string("06-Mar-1996\0", 12));
  h[31] = '3';
  h.replace(32, 61, Padded("WARD 7 ROSTER", 60) + '\0');
  char text[8];
  std::snprintf(text, sizeof text, "%2d", weeks);
  h.replace(93, 3, std::string(text) + '\0');
  std::snprintf(text, sizeof text, "%3d", names);
  h.replace(96, 4, std::string(text) + '\0');
  std::string file = h;
  for (int n = 0; n < names; ++n) file += '\x07' + Padded("NURSE " + std::to_string(n), 11) + ' ';
  file += Padded("", 80) + '\0' + Padded("", 80) + '\0';
  for (int k = 0; k < 10; ++k) file += Padded("", 11) + '\0';
  const char* shifts[] = {"7:00A-3:00P", "3:00P-11:00", "11:00P-7:00", "8:00A-4:30P"};
  for (int n = 0; n < names; ++n) {
    for (int d = 0; d < days; ++d) file += Padded(shifts[(n + d) % 4], 11);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace dl::bench

#pragma once
// Numbers as text the way std::to_chars writes them, also where the standard library has no floating-point
// to_chars (the browser build's). ToChars takes and returns what the matching std::to_chars does.
#include <charconv>

namespace hex {

// The same conversions from printf's exact ones; built everywhere so that they are checked against
// std::to_chars where that exists.
std::to_chars_result PrintfToChars(char* first, char* last, double value);
std::to_chars_result PrintfToChars(char* first, char* last, float value);
std::to_chars_result PrintfToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result PrintfToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result PrintfToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision);
std::to_chars_result PrintfToChars(char* first, char* last, float value, std::chars_format format,
                                   int precision);

template <class T, class... Format>
std::to_chars_result ToChars(char* first, char* last, T value, Format... format) {
#ifdef __EMSCRIPTEN__
  return PrintfToChars(first, last, value, format...);
#else
  return std::to_chars(first, last, value, format...);
#endif
}

}  // namespace hex

/*
 * Both overloads go through one template that keeps the argument's own type, so a float gets only
 * the digits a float needs.
 */
#include "platform/problems.h"

#include <charconv>

#include "platform/number_chars.h"

namespace hex {

namespace {

template <class T>
std::string ShortestText(T v) {
  char buffer[64];
  auto end = ToChars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::string Problems::Number(float v) {
  return ShortestText(v);
}

std::string Problems::Number(double v) {
  return ShortestText(v);
}

}  // namespace hex

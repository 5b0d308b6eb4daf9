// Exchange of two variables, under the names the callers use.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tavrix {

inline void ExchangeInt(std::int32_t& A, std::int32_t& B) { std::swap(A, B); }
inline void ExchangeFloat(double& A, double& B) { std::swap(A, B); }
// Moves the buffers; no characters are copied.
inline void ExchangeStr(std::string& A, std::string& B) { A.swap(B); }

}  // namespace tavrix

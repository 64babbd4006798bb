// A 64-bit digest of what a file's tag outcome depends on: the values are
// added one after the other, each texts with its length, so that no two
// different sequences run together into the same bytes.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

namespace tagvale {

class RuleDigest {
 public:
  void Add(std::uint64_t value);
  void Add(const QString& text);
  void Add(const QByteArray& bytes);
  std::uint64_t Value() const;

 private:
  std::string bytes_;
};

}  // namespace tagvale

#pragma once
// Test support: the field evaluation as its steps are written, every
// answer found by walking the points and keys, every line walked from its
// start, every free item placed by every slot; and a record of everything an
// evaluation leaves behind, to show that the evaluation with its tables
// leaves exactly the same.
#include <cstdint>
#include <string>
#include <vector>

struct EvaluationPath;
extern const EvaluationPath plainEvaluationPath;
void evaluateAllItinerariesPlain(int field, int lookupCameraPoint);

namespace evaltest {

struct FieldRecord {
  std::vector<std::uint64_t> words;
  // Where each part starts, for telling where two records differ.
  std::vector<std::pair<std::size_t, std::string>> parts;
};
// The slot values, every scene object's placed state (head, stopover and
// free items) and every route object's line.
FieldRecord recordField();
// "" when equal, else where the first difference lies.
std::string firstDifference(const FieldRecord& a, const FieldRecord& b);
// The record in short: one hash a part (objects, routes, slot values).
struct FieldDigest {
  std::vector<std::uint64_t> hashes;
  std::vector<std::string> names;
};
FieldDigest digestOf(const FieldRecord& record);
std::string firstDifference(const FieldDigest& a, const FieldDigest& b);

}  // namespace evaltest

// Random messages of protoc's standard classes, through reflection: the common input of the cross-check
// with our classes, the fuzz seeds and the benchmarks.
#pragma once

#include <google/protobuf/message.h>

#include <random>

namespace pb::testing {

struct RandomOptions {
  // Records nested deeper than this are left out (optional) or left empty (required).
  int maxDepth = 3;
  int maxListSize = 3;
  // Also add undeclared fields, at numbers the class skips or beyond its last one.
  bool undeclaredFields = true;
  // Numbers at the edges of their range (negative ones take ten bytes on the wire); without, numbers as
  // the game sends them: mostly small counts and sns, 64-bit ids and time stamps.
  bool edgeNumbers = true;
};

// Sets every required member, each optional member with even odds, and lists of 0 to maxListSize
// elements, with values that round-trip exactly (finite floats, UTF-8 texts, declared enumeration values).
void FillRandom(google::protobuf::Message& message, std::mt19937& random, const RandomOptions& options = {});

}  // namespace pb::testing

// The local peer's features, each an install function in a file of its own that registers its answers
// (answer_registry.h says how to add one).
#pragma once

#include <functional>
#include <vector>

namespace devpeer {

class AnswerRegistry;
struct PeerContext;

using FeatureInstall = std::function<void(AnswerRegistry&, PeerContext&)>;

// In the order their answers run among handlers of one order.
const std::vector<FeatureInstall>& ShippedFeatures();

}  // namespace devpeer

// A feature of a test's own for the local peer: the ids of the requests among some that reached it, in the
// order they came (the peer answers on its own threads).
//
//   HeardRequests requests;  // declared before the peer that takes its feature
//   options.features.push_back(requests.Feature({pb::MsgDef::CSBroData}));
//   ... EXPECT_THAT(requests.Heard(), ElementsAre(pb::MsgDef::CSBroData));
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "tools/devpeer/answer_registry.h"
#include "tools/devpeer/features.h"

class HeardRequests {
 public:
  devpeer::FeatureInstall Feature(std::vector<std::int32_t> ids) {
    return [this, ids](devpeer::AnswerRegistry& answers, devpeer::PeerContext&) {
      for (const std::int32_t id : ids) {
        answers.OnMessage(id, [this](const devpeer::GameRequest& request, devpeer::PeerContext&) {
          std::lock_guard lock(m_mutex);
          m_heard.push_back(request.msgId);
        });
      }
    };
  }
  std::vector<std::int32_t> Heard() const {
    std::lock_guard lock(m_mutex);
    return m_heard;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::int32_t> m_heard;
};

#pragma once
// The live behaviours in the order they became enabled. Entries removed during a pass are
// nulled and swept afterwards, so a pass survives behaviours being added, disabled or destroyed.

#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourList {
 public:
  void Add(Behaviour* b);
  void Remove(Behaviour* b);
  std::size_t size() const { return entries_.size(); }
  std::size_t liveCount() const { return live_; }

  void StartPass();
  void UpdatePass();
  void FixedUpdatePass();
  void LateUpdatePass();
  void Clear();

 private:
  template <typename Fn>
  void Pass(Fn&& fn);
  void Sweep();

  std::vector<Behaviour*> entries_;
  std::size_t live_ = 0;
  int iterating_ = 0;
  bool dirty_ = false;
  static inline std::size_t widest_ = 0;  // longest any list has been
};

}  // namespace engine

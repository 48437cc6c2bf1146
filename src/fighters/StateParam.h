#pragma once
// Parameters handed to a state when it is entered or refreshed. A new instance is made for each
// use; states may keep the shared pointer for as long as they need it.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "data/SharedTypes.h"
#include "engine/core/Math.h"
#include "fighters/HitData.h"

class StateParam {
 public:
  virtual ~StateParam() = default;
};

using StateParamPtr = std::shared_ptr<StateParam>;

// Storage for parameters, recycled: a fight makes one for every dash, rush and blow, and a frame
// should not go to the heap for them. Freed blocks wait in a list per type for the next one.
// Main thread only.
template <typename T>
struct RecyclingAllocator {
  using value_type = T;
  RecyclingAllocator() = default;
  template <typename U>
  RecyclingAllocator(const RecyclingAllocator<U>&) {}  // NOLINT: rebinding, as allocators do

  T* allocate(std::size_t n) {
    std::vector<void*>& free = FreeBlocks();
    if (n == 1 && !free.empty()) {
      void* block = free.back();
      free.pop_back();
      return static_cast<T*>(block);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1) {
      FreeBlocks().push_back(p);
    } else {
      ::operator delete(p);
    }
  }
  template <typename U>
  bool operator==(const RecyclingAllocator<U>&) const {
    return true;
  }

 private:
  // Never destroyed, so the blocks stay reachable (and are not reported as leaks) at exit. Made
  // with room for more blocks than a fight holds at once, so returning one never grows the list.
  static std::vector<void*>& FreeBlocks() {
    static auto* blocks = [] {
      auto* list = new std::vector<void*>();
      list->reserve(kFreeListRoom);
      return list;
    }();
    return *blocks;
  }
  static constexpr std::size_t kFreeListRoom = 64;
};

// A new parameter of type T, in recycled storage.
template <typename T, typename... Args>
std::shared_ptr<T> MakeStateParam(Args&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

// The attacker's news for its attack state: the blow reached the opponent or was blocked.
class AtkStateParam : public StateParam {
 public:
  AtkStateParam(bool isHitOP_, bool isHitBlock_) : isHitOP(isHitOP_), isHitBlock(isHitBlock_) {}
  bool isHitOP;
  bool isHitBlock;
};

// Where a dash goes and how long it takes (seconds).
class DashSatetParam : public StateParam {
 public:
  DashSatetParam(Direction _dashDirection, float _dashTime)
      : dashDirection(_dashDirection), dashTime(_dashTime) {}
  Direction dashDirection;
  float dashTime;
};

// A hit for the victim's hit state. `hitData` belongs to the attacker's form asset (cached for the
// life of the engine).
class HitSatetParam : public StateParam {
 public:
  HitSatetParam(const HitData* hitData_, const engine::Vector3& direction)
      : atkDirection(direction), hitData(hitData_) {}
  engine::Vector3 atkDirection;  // from the attacker to the victim
  const HitData* hitData;
};

// The push profile of a push move.
class PushMoveSatetParam : public StateParam {
 public:
  explicit PushMoveSatetParam(PushType _movePushType) : movePushType(_movePushType) {}
  PushType movePushType;
};

// The outcome of a beam for the ultimate-skill state.
class UltimateSkillStateParam : public StateParam {
 public:
  UltimateSkillStateParam(bool isEndSkill_, bool isHitSuperSkill_, bool isLosehitFight_)
      : isEndSkill(isEndSkill_), isHitSuperSkill(isHitSuperSkill_), isLosehitFight(isLosehitFight_) {}
  bool isEndSkill;
  bool isHitSuperSkill;
  bool isLosehitFight;
};

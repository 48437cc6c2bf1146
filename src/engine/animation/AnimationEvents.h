#pragma once
// Receivers of animation events: member functions of component types, keyed by function name.
//
//   AnimationEvents::Register<Fighter>("SetHitDataIndex", &Fighter::SetHitDataIndex);
//
// A receiver takes nothing, an int, a float or a string (std::string, const std::string& or
// std::string_view). When a clip event fires, the Animator calls, on every component of its own
// GameObject, the receiver registered under the event's function name whose type the component
// is (the component's exact type first, then the first registered base type it derives from).
//
// Clips check their events against this registry when they load: a function name nobody
// registered, or an argument kind no receiver of that name takes, is a load error. So register
// every receiver before the first clip loads (the game does it next to its component registration);
// a clip that failed to load stays failed in the resource cache.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class AnimationEventArgKind : unsigned char { None, Int, Float, String };

// Name of the JSON key that carries an argument of this kind ("int", "float", "string"; "none").
const char* ToString(AnimationEventArgKind kind);

struct AnimationEventArg {
  AnimationEventArgKind kind = AnimationEventArgKind::None;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct AnimationEventReceiver {
  std::type_index type;
  AnimationEventArgKind kind;
  // True when the component is (derives from) the receiver's type.
  std::function<bool(Component&)> accepts;
  // Calls the member function; only valid after accepts() returned true.
  std::function<void(Component&, const AnimationEventArg&)> call;
};

using AnimationEventReceivers = std::vector<AnimationEventReceiver>;

class AnimationEvents {
 public:
  // Registers `method` of T under `function`. Registering the same (function, T) again replaces it.
  template <typename T, typename R, typename... A>
  static void Register(std::string function, R (T::*method)(A...)) {
    Add<T, A...>(std::move(function), [method](T& target, A... args) { (target.*method)(args...); });
  }
  template <typename T, typename R, typename... A>
  static void Register(std::string function, R (T::*method)(A...) const) {
    Add<T, A...>(std::move(function), [method](T& target, A... args) { (target.*method)(args...); });
  }

  // The receivers registered under `function`, or null. The list stays at the same address for
  // the life of the process (later registrations append to it).
  static const AnimationEventReceivers* Find(std::string_view function);

  // Calls the matching receiver of `receivers` on `component`, if any; returns whether it called.
  static bool Dispatch(const AnimationEventReceivers& receivers, Component& component,
                       const AnimationEventArg& argument);

 private:
  template <typename A>
  static constexpr AnimationEventArgKind KindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) {
      return AnimationEventArgKind::Int;
    } else if constexpr (std::is_same_v<D, float>) {
      return AnimationEventArgKind::Float;
    } else {
      static_assert(std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>,
                    "animation event receivers take nothing, int, float or a string");
      return AnimationEventArgKind::String;
    }
  }

  template <typename T, typename... A, typename F>
  static void Add(std::string function, F invoke) {
    static_assert(std::is_base_of_v<Component, T>, "animation event receivers are components");
    static_assert(sizeof...(A) <= 1, "animation event receivers take at most one argument");
    if constexpr (sizeof...(A) == 0) {
      Store<T>(std::move(function), AnimationEventArgKind::None,
               [invoke](T& target, const AnimationEventArg&) { invoke(target); });
    } else {
      AddUnary<T, A...>(std::move(function), std::move(invoke));
    }
  }

  template <typename T, typename A, typename F>
  static void AddUnary(std::string function, F invoke) {
    using D = std::remove_cvref_t<A>;
    Store<T>(std::move(function), KindOf<A>(), [invoke](T& target, const AnimationEventArg& arg) {
      if constexpr (std::is_same_v<D, int>) {
        invoke(target, arg.intValue);
      } else if constexpr (std::is_same_v<D, float>) {
        invoke(target, arg.floatValue);
      } else {
        invoke(target, D(arg.stringValue));
      }
    });
  }

  template <typename T, typename F>
  static void Store(std::string function, AnimationEventArgKind kind, F call) {
    Store(std::move(function),
          AnimationEventReceiver{
              std::type_index(typeid(T)), kind, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
              [call](Component& c, const AnimationEventArg& arg) { call(*dynamic_cast<T*>(&c), arg); }});
  }

  static void Store(std::string function, AnimationEventReceiver receiver);
  static std::map<std::string, AnimationEventReceivers, std::less<>>& Table();
};

}  // namespace engine

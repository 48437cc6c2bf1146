// A weak handle to an interface of a component: the component while it lives, null once it is
// destroyed, and null for an interface that belongs to no engine object.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InterfaceRef.h"

namespace engine {
namespace {

class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual int Greet() const = 0;
};

class GreeterComponent : public Behaviour, public Greeter {
 public:
  int Greet() const override { return 7; }
};

class PlainGreeter : public Greeter {
 public:
  int Greet() const override { return 1; }
};

TEST(InterfaceRefTest, ReadsTheComponentWhileItLivesAndNullOnceDestroyed) {
  Engine engine;
  GameObject* holder = GameObject::Create("Holder");
  auto* component = holder->AddComponent<GreeterComponent>();
  const InterfaceRef<Greeter> ref(holder->GetComponent<Greeter>());
  ASSERT_EQ(ref.Get(), static_cast<Greeter*>(component));
  EXPECT_EQ(ref.Get()->Greet(), 7);
  EXPECT_EQ(ref.object(), static_cast<Object*>(component));

  Object::Destroy(holder);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(ref.object(), nullptr);
}

TEST(InterfaceRefTest, AnInterfaceOfNoEngineObjectReadsNull) {
  PlainGreeter plain;
  EXPECT_EQ(InterfaceRef<Greeter>(&plain).Get(), nullptr);
  EXPECT_EQ(InterfaceRef<Greeter>(nullptr).Get(), nullptr);
  EXPECT_EQ(InterfaceRef<Greeter>().Get(), nullptr);
}

}  // namespace
}  // namespace engine

/*
 * Checks how SDL events become engine input, pause and quit state. Tests build SDL_Event values by
 * hand, or drive a virtual joystick or an SdlWindow, then call Pump() and read the result from the
 * engine::Input that the fixture gave to the pump. Down, up and touch phase changes belong to one
 * Pump(), so events queued before the same call act as one frame, and a test that needs a separate
 * edge pumps in between. Quit, pause and data folder state is process-wide, so the tests that
 * change it put it back.
 */
#include "platform/sdl/input/SdlInputPump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlAppTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/DataFolder.h"
#include "platform/sdl/app/SdlWindow.h"

namespace sdlbackend {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;
using engine::TouchPhase;

// Synthetic events go through SDL's own queue (SDL_PushEvent) and come out of Pump().
class SdlInputPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseDummyDrivers();
    // Drops messages logged by earlier tests, so that a Log::Contains check cannot match one of
    // those.
    engine::Log::Clear();
    pump_ = std::make_unique<SdlInputPump>(input_);
    pump_->Pump();  // drop whatever SDL queued while starting
  }
  // A quit request outlives the fixture, so it is withdrawn here for the next test in the process.
  void TearDown() override {
    pump_.reset();
    engine::Application::ResetQuitRequest();
  }

  // SDL copies the event into its queue, so a caller may change and push the same struct again.
  // SDL_PushEvent returns 1 only when the event was queued; 0 means it was filtered out and a
  // negative value is an error. The ASSERT leaves just this helper, and the calling test runs on.
  static void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // Only the scancode is filled in and keysym.sym stays 0, so the pump can recognise a key by its
  // physical position alone.
  static void PushKey(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    Push(e);
  }
  // Coordinates are window pixels, before any pointer mapping. A which of 0 stands for an ordinary
  // mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL derives from a touch.
  static void PushMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  static void PushButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  // Finger coordinates are fractions of the window from 0 to 1, not pixels. The touch device is
  // the same for all fingers, so only the finger id tells them apart.
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 42;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  // The pad is an SDL joystick instance id, not a device index, and no device needs to be attached
  // for the event to be queued.
  static void PushControllerButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  // Sticks span -32768 to 32767, while SDL reports triggers from 0 to 32767.
  static void PushControllerAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    Push(e);
  }
  static void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    Push(e);
  }

  // Declared before the pump, which is built on it, so that it is destroyed after the pump.
  engine::Input input_;
  std::unique_ptr<SdlInputPump> pump_;
};

TEST_F(SdlInputPumpTest, KeysMapByPhysicalPosition) {
  struct Case {
    SDL_Scancode scancode;
    KeyCode key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, KeyCode::A},
      {SDL_SCANCODE_Z, KeyCode::Z},
      {SDL_SCANCODE_1, KeyCode::Digit1},
      {SDL_SCANCODE_0, KeyCode::Digit0},
      {SDL_SCANCODE_F5, KeyCode::F5},
      {SDL_SCANCODE_F12, KeyCode::F12},
      {SDL_SCANCODE_UP, KeyCode::UpArrow},
      {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
      {SDL_SCANCODE_SPACE, KeyCode::Space},
      {SDL_SCANCODE_RETURN, KeyCode::Enter},
      {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
      {SDL_SCANCODE_RALT, KeyCode::RightAlt},
      {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
      {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
      {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
      {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
      {SDL_SCANCODE_GRAVE, KeyCode::Backquote},
      {SDL_SCANCODE_PAUSE, KeyCode::Pause},
  };
  // Press and release are pumped separately so that each edge can be seen: after the first Pump()
  // the key is both down and held, after the second it is up and no longer held.
  for (const Case& c : cases) {
    PushKey(c.scancode, true);
    pump_->Pump();
    EXPECT_TRUE(input_.GetKeyDown(c.key)) << SDL_GetScancodeName(c.scancode);
    EXPECT_TRUE(input_.GetKey(c.key)) << SDL_GetScancodeName(c.scancode);
    PushKey(c.scancode, false);
    pump_->Pump();
    EXPECT_TRUE(input_.GetKeyUp(c.key)) << SDL_GetScancodeName(c.scancode);
    EXPECT_FALSE(input_.GetKey(c.key)) << SDL_GetScancodeName(c.scancode);
  }
  // A key the engine does not name reaches nothing.
  PushKey(SDL_SCANCODE_VOLUMEUP, true);
  pump_->Pump();
  EXPECT_FALSE(input_.AnyKeyDown());
}

TEST_F(SdlInputPumpTest, EscapeAndThePlatformBackKeyAreTheBackKey) {
  PushKey(SDL_SCANCODE_ESCAPE, true);
  pump_->Pump();
  EXPECT_TRUE(input_.GetBackKeyDown());
  PushKey(SDL_SCANCODE_ESCAPE, false);
  pump_->Pump();
  EXPECT_FALSE(input_.GetBackKey());

  // AC_BACK has no KeyCode of its own, so it sets the back key while AnyKeyDown stays false.
  PushKey(SDL_SCANCODE_AC_BACK, true);
  pump_->Pump();
  EXPECT_TRUE(input_.GetBackKeyDown());
  EXPECT_FALSE(input_.AnyKeyDown());
  PushKey(SDL_SCANCODE_AC_BACK, true, /*repeat=*/true);
  pump_->Pump();
  EXPECT_FALSE(input_.GetBackKeyDown());  // auto-repeat is not a new press
}

TEST_F(SdlInputPumpTest, MouseIsPointerZeroInViewportPixels) {
  // A 1280x1024 window: the picture starts 152 pixels down.
  pump_->SetPointerMapping(PointerMapping::ForWindow({1280, 1024}, {1280, 1024}));
  PushMotion(100, 200);
  pump_->Pump();
  EXPECT_EQ(input_.mousePosition(), engine::Vector2(100, 48));
  EXPECT_EQ(input_.touchCount(), 0);  // hovering is not a touch

  // Window y 252 less the 152 pixel bar gives viewport y 100; x is unchanged because the picture
  // fills the width.
  PushButton(SDL_BUTTON_LEFT, true, 110, 252);
  pump_->Pump();
  ASSERT_NE(input_.FindTouch(engine::Input::kMousePointerId), nullptr);
  EXPECT_EQ(input_.FindTouch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(input_.FindTouch(0)->position, engine::Vector2(110, 100));
  EXPECT_TRUE(input_.GetMouseButtonDown(0));

  // The delta is measured from the press at (110, 252): 130 - 110 = 20 and 262 - 252 = 10.
  PushMotion(130, 262);
  pump_->Pump();
  EXPECT_EQ(input_.FindTouch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(input_.FindTouch(0)->deltaPosition, engine::Vector2(20, 10));

  // No motion event comes before the release, so the final position (140, 262 - 152 = 110) has to
  // come from the button event itself. The right press in the same batch must not hide that the
  // left button's touch has ended.
  PushButton(SDL_BUTTON_LEFT, false, 140, 262);
  PushButton(SDL_BUTTON_RIGHT, true, 140, 262);
  pump_->Pump();
  EXPECT_EQ(input_.FindTouch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(input_.FindTouch(0)->position, engine::Vector2(140, 110));
  EXPECT_TRUE(input_.GetMouseButtonUp(0));
  EXPECT_TRUE(input_.GetMouseButtonDown(1));
}

// A finger already arrives as finger events, so taking SDL's mouse copy as well would count one
// touch twice.
TEST_F(SdlInputPumpTest, MouseCopiesOfTouchesAreIgnored) {
  PushMotion(10, 10, SDL_TOUCH_MOUSEID);
  PushButton(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID);
  pump_->Pump();
  EXPECT_EQ(input_.touchCount(), 0);
  EXPECT_FALSE(input_.GetMouseButton(0));
}

// A flipped event is negated before it is added: x is -2 and y is 1.5 - 0.5 = 1. The integer y
// stays 1 in both events and would cancel to 0, so the expected value holds only if the precise
// fields are used.
TEST_F(SdlInputPumpTest, WheelSumsAndHonoursFlippedDirection) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 1.5f;
  e.wheel.y = 1;
  Push(e);
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  e.wheel.preciseX = 2;
  e.wheel.preciseY = 0.5f;
  Push(e);
  pump_->Pump();
  EXPECT_EQ(input_.mouseScrollDelta(), engine::Vector2(-2, 1));
}

TEST_F(SdlInputPumpTest, FingersBecomeNumberedPointers) {
  // Window and viewport are the same size here, so fractions scale directly: 0.25 * 1280 = 320 and
  // 0.5 * 720 = 360.
  pump_->SetPointerMapping(PointerMapping::ForWindow({1280, 720}, {1280, 720}));
  PushFinger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 77, 0.75f, 0.5f);
  pump_->Pump();
  ASSERT_EQ(input_.touchCount(), 2);
  // Touch ids are handed out from 1 in order of arrival, whatever SDL's finger ids are, because 0
  // belongs to the mouse.
  EXPECT_EQ(input_.GetTouch(0).id, 1);
  EXPECT_EQ(input_.GetTouch(0).position, engine::Vector2(320, 360));
  EXPECT_EQ(input_.GetTouch(1).id, 2);
  EXPECT_EQ(input_.GetTouch(1).position, engine::Vector2(960, 360));

  PushFinger(SDL_FINGERMOTION, 77, 0.75f, 0.25f);
  PushFinger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
  pump_->Pump();
  EXPECT_EQ(input_.FindTouch(2)->phase, TouchPhase::Moved);
  EXPECT_EQ(input_.FindTouch(2)->position, engine::Vector2(960, 180));
  EXPECT_EQ(input_.FindTouch(1)->phase, TouchPhase::Ended);

  // The lifted finger's id is free again once its end has been seen.
  PushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  pump_->Pump();
  ASSERT_NE(input_.FindTouch(1), nullptr);
  EXPECT_EQ(input_.FindTouch(1)->phase, TouchPhase::Began);
  // Motion of a finger never seen going down is dropped.
  PushFinger(SDL_FINGERMOTION, 123, 0.1f, 0.1f);
  pump_->Pump();
  // The two touches are finger 77, still held as id 2, and finger 5, which took over id 1.
  EXPECT_EQ(input_.touchCount(), 2);
}

TEST_F(SdlInputPumpTest, ControllerButtonsAndAxesUseTheEngineLayout) {
  const SDL_JoystickID pad = 3;
  PushControllerButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  PushControllerButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  PushControllerButton(pad, SDL_CONTROLLER_BUTTON_GUIDE, true);  // not part of the engine's pad
  pump_->Pump();
  // A button event alone is enough to make the pad count as connected; no device was plugged in
  // for this id.
  EXPECT_TRUE(input_.IsGamepadConnected(pad));
  EXPECT_TRUE(input_.GetGamepadButtonDown(pad, GamepadButton::A));
  EXPECT_TRUE(input_.GetGamepadButton(pad, GamepadButton::DPadLeft));
  PushControllerButton(pad, SDL_CONTROLLER_BUTTON_A, false);
  pump_->Pump();
  EXPECT_TRUE(input_.GetGamepadButtonUp(pad, GamepadButton::A));

  struct Case {
    SDL_GameControllerAxis sdlAxis;
    Sint16 value;
    GamepadAxis axis;
    float expected;
  };
  // Values are divided by 32767 and kept within -1 to 1: -32768 would otherwise give about
  // -1.00003, outside the tolerance of EXPECT_FLOAT_EQ. Stick Y changes sign because SDL counts
  // downwards as positive, so 16384 on RIGHTY becomes about -0.5. Triggers keep their sign, and
  // 8192 gives about 0.25.
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, GamepadAxis::LeftX, -1.0f},
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, GamepadAxis::LeftY, 1.0f},  // pushed up
      {SDL_CONTROLLER_AXIS_RIGHTY, 16384, GamepadAxis::RightY, -16384.0f / 32767.0f},
      {SDL_CONTROLLER_AXIS_RIGHTX, 0, GamepadAxis::RightX, 0.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, GamepadAxis::TriggerLeft, 1.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8192, GamepadAxis::TriggerRight, 8192.0f / 32767.0f},
  };
  for (const Case& c : cases) {
    PushControllerAxis(pad, c.sdlAxis, c.value);
    pump_->Pump();
    EXPECT_FLOAT_EQ(input_.GetGamepadAxis(pad, c.axis), c.expected)
        << engine::GamepadAxisName(c.axis) << " " << c.value;
  }
}

TEST_F(SdlInputPumpTest, VirtualControllerIsOpenedOnPlugAndForgottenOnUnplug) {
  // Axis and button counts cover the whole SDL controller enums, so the enum values can be used
  // directly as indices on the virtual joystick.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  // The device index serves to attach and detach, but events and engine::Input use the instance
  // id, so it is looked up while the device is present.
  const SDL_JoystickID pad = SDL_JoystickGetDeviceInstanceID(device);
  pump_->Pump();
  EXPECT_EQ(pump_->OpenControllerCount(), 1u);
  EXPECT_TRUE(input_.IsGamepadConnected(pad));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "connected"));

  // SDL finds a joystick by instance id only while it is open, so a result here also shows that
  // the pump opened the device.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(pad);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  pump_->Pump();
  EXPECT_TRUE(input_.GetGamepadButtonDown(pad, GamepadButton::B));
  EXPECT_FLOAT_EQ(input_.GetGamepadAxis(pad, GamepadAxis::LeftY), 1.0f);

  // B is still held at this point, so the release checked below can only come from the unplugging.
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  pump_->Pump();
  EXPECT_EQ(pump_->OpenControllerCount(), 0u);
  EXPECT_FALSE(input_.IsGamepadConnected(pad));
  EXPECT_TRUE(input_.GetGamepadButtonUp(pad, GamepadButton::B));  // held buttons report their release
}

TEST_F(SdlInputPumpTest, QuitEventRequestsQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  pump_->Pump();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(SdlInputPumpTest, LosingFocusPausesAndReleasesHeldInput) {
  testing::ScratchFolder folder;
  engine::DataFolder::SetPath(folder.path());  // pausing writes pending saves
  std::vector<bool> notified;
  const auto subscription =
      engine::Application::OnPauseChanged().Subscribe([&](bool paused) { notified.push_back(paused); });

  PushKey(SDL_SCANCODE_D, true);
  PushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  pump_->Pump();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pump_->Pump();
  // Input that was held must not stay stuck while the window is away: the key reports a release,
  // and the touch is Canceled rather than Ended so that it does not pass for a finished tap.
  EXPECT_TRUE(engine::Application::IsPaused());
  EXPECT_TRUE(input_.GetKeyUp(KeyCode::D));
  EXPECT_FALSE(input_.GetKey(KeyCode::D));
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Canceled);

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // repeated: no second notification
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pump_->Pump();
  EXPECT_FALSE(engine::Application::IsPaused());
  EXPECT_EQ(notified, (std::vector<bool>{true, false}));

  // The callback refers to the local vector, so it has to be removed before the test returns.
  engine::Application::OnPauseChanged().Unsubscribe(subscription);
  engine::DataFolder::SetPath({});
}

TEST_F(SdlInputPumpTest, MinimisingPausesLikeLosingFocusAndOnlyFocusComingBackResumes) {
  testing::ScratchFolder folder;
  engine::DataFolder::SetPath(folder.path());
  std::vector<bool> notified;
  const auto subscription =
      engine::Application::OnPauseChanged().Subscribe([&](bool paused) { notified.push_back(paused); });

  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  pump_->Pump();
  EXPECT_TRUE(engine::Application::IsPaused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // the focus follows: no second notification
  // Being restored does not resume the game on its own; it stays paused until FOCUS_GAINED
  // arrives.
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  pump_->Pump();
  EXPECT_TRUE(engine::Application::IsPaused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pump_->Pump();
  EXPECT_FALSE(engine::Application::IsPaused());
  EXPECT_EQ(notified, (std::vector<bool>{true, false}));

  engine::Application::OnPauseChanged().Unsubscribe(subscription);
  engine::DataFolder::SetPath({});
}

TEST_F(SdlInputPumpTest, ListenerSeesEveryEvent) {
  std::vector<Uint32> types;
  // The listener holds a reference to the local vector, so nothing may pump after the test body;
  // TearDown does not. The exact list below also relies on SetUp having emptied the queue.
  pump_->SetEventListener([&](const SDL_Event& e) { types.push_back(e.type); });
  PushKey(SDL_SCANCODE_A, true);
  PushMotion(1, 1);
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  Push(user);
  pump_->Pump();
  EXPECT_EQ(types, (std::vector<Uint32>{SDL_KEYDOWN, SDL_MOUSEMOTION, SDL_USEREVENT}));
}

TEST_F(SdlInputPumpTest, WithAWindowResizesAndF11TogglesFullScreen) {
  std::string error;
  auto window = SdlWindow::Create({}, error);
  ASSERT_NE(window, nullptr) << error;
  // From here on the pump updates the window's viewport and the pointer mapping by itself when a
  // resize event arrives; this test never calls SetPointerMapping.
  pump_->SetWindow(window.get());
  pump_->Pump();

  SDL_SetWindowSize(window->window(), 1280, 1024);
  pump_->Pump();
  EXPECT_EQ(window->viewport(), (engine::IntRect{0, 152, 1280, 720}));
  PushMotion(640, 152);
  pump_->Pump();
  EXPECT_EQ(input_.mousePosition(), engine::Vector2(640, 0));

  // Compared with the starting state rather than a fixed value, so the test does not depend on how
  // the window opens.
  const bool before = window->IsFullscreen();
  PushKey(SDL_SCANCODE_F11, true);
  pump_->Pump();
  EXPECT_NE(window->IsFullscreen(), before);
  EXPECT_TRUE(input_.GetKeyDown(KeyCode::F11));
  // The release comes first so that the second press is a new one and toggles back.
  PushKey(SDL_SCANCODE_F11, false);
  PushKey(SDL_SCANCODE_F11, true);
  pump_->Pump();
  EXPECT_EQ(window->IsFullscreen(), before);
  // The window is a local and is destroyed before TearDown drops the pump, so the pump must let go
  // of it first.
  pump_->SetWindow(nullptr);
}

}  // namespace
}  // namespace sdlbackend

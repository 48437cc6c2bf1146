/*
 * Gathers the demo scene's component registrations behind one call.
 */
#include "demo/DemoComponents.h"

#include "demo/DemoDirector.h"
#include "demo/DemoHud.h"
#include "demo/DemoParallax.h"

void RegisterDemoComponents() {
  RegisterDemoParallax();
  RegisterDemoDirector();
  RegisterDemoHud();
}

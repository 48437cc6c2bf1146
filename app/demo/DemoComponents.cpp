#include "demo/DemoComponents.h"

void RegisterDemoComponents() {}

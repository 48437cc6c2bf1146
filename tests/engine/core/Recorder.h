/*
 * Each callback appends one "name.Callback" entry and looks up the target list and the name at
 * that moment, so setting log or label affects only later entries. On an active object Awake and
 * OnEnable have already run inside AddComponent, with the defaults.
 */
#pragma once
// A behaviour that writes every lifecycle callback into a shared log, for order tests.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace enginetest {

class Recorder : public engine::Behaviour {
 public:
  // Not owned. When set, the list must outlive the component, because OnDestroy writes to it too.
  std::vector<std::string>* log = nullptr;
  std::string label;

  static std::vector<std::string>& SharedLog() {
    static std::vector<std::string> shared;
    return shared;
  }

 protected:
  std::vector<std::string>& Out() { return log != nullptr ? *log : SharedLog(); }
  std::string Who() const { return label.empty() ? gameObject()->name() : label; }
  void Awake() override { Out().push_back(Who() + ".Awake"); }
  void OnEnable() override { Out().push_back(Who() + ".OnEnable"); }
  void Start() override { Out().push_back(Who() + ".Start"); }
  void Update() override { Out().push_back(Who() + ".Update"); }
  void LateUpdate() override { Out().push_back(Who() + ".LateUpdate"); }
  void OnDisable() override { Out().push_back(Who() + ".OnDisable"); }
  void OnDestroy() override { Out().push_back(Who() + ".OnDestroy"); }
};

}  // namespace enginetest

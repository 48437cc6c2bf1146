#pragma once
// Arguments handed to a dialog's Setup. Each dialog expects its own kind; the caller keeps the
// record, the dialog copies what it needs.

#include <functional>
#include <string>
#include <utility>

struct DialogParams {
  virtual ~DialogParams() = default;
};

struct MessageDialogParams : DialogParams {
  explicit MessageDialogParams(std::string message) : msg(std::move(message)) {}
  std::string msg;
};

struct YesNoDialogParams : DialogParams {
  YesNoDialogParams(std::string title_, std::string message, std::function<void(bool)> callback)
      : title(std::move(title_)), msg(std::move(message)), _callback(std::move(callback)) {}
  std::string title;  // not shown
  std::string msg;
  // Runs with true for yes, false for no, once the dialog is hidden.
  std::function<void(bool)> _callback;
};

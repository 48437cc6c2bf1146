#pragma once
// Arguments handed to a view's Setup before it walks in. Views that take some derive their own
// kind; the manager keeps the record until the view is set up.

struct ViewParams {
  virtual ~ViewParams() = default;
};

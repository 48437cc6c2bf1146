#pragma once
// The box a fighter may move in, as the stage gives it (world units: x left..right, y
// bottom..top). The stage record of the battle implements it.

class StageBounds {
 public:
  virtual ~StageBounds() = default;
  virtual float MoveLeft() const = 0;
  virtual float MoveRight() const = 0;
  virtual float MoveTop() const = 0;
  virtual float MoveBottom() const = 0;
};

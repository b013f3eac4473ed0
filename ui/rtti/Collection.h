#pragma once
// A published collection: an ordered list of items that each have published properties.
// Reading a stored collection first empties it, then adds one item per stored item.

#include <cstddef>

#include "ui/rtti/Object.h"

namespace ui {

class TCollection : public TObject {
 public:
  virtual std::size_t Count() const = 0;
  virtual TObject& Item(std::size_t i) = 0;
  virtual void Clear() = 0;
  // Appends a new item with its default values.
  virtual TObject& Add() = 0;
};

}  // namespace ui

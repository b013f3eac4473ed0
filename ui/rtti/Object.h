#pragma once
// The root of everything that has published properties.

namespace ui {

struct TClassInfo;

class TObject {
 public:
  virtual ~TObject() = default;
  // The class table of the object's dynamic class; searched together with its ancestors.
  virtual const TClassInfo& ClassType() const = 0;
  bool InheritsFrom(const TClassInfo& cls) const;
};

}  // namespace ui

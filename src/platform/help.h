#pragma once
// The program's help, opened at a context number.

namespace dl {

class Help {
 public:
  virtual ~Help() = default;
  virtual void open(int context) = 0;
};

}  // namespace dl

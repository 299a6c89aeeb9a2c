// Progress of long work, and a way for the user to stop it.
#pragma once

#include <string>

namespace mrv {

enum ProgressState { TLP_CONTINUE = 0, TLP_CANCEL, TLP_STOP };

class PluginProgress {
 public:
  virtual ~PluginProgress() = default;
  virtual ProgressState progress(int step, int maxStep) = 0;
  virtual void setComment(const std::string& comment) { (void)comment; }
  virtual void setError(const std::string& error) { error_ = error; }
  const std::string& getError() const { return error_; }
  virtual ProgressState state() const { return TLP_CONTINUE; }

 private:
  std::string error_;
};

// Reports nothing and never stops.
class SimplePluginProgress : public PluginProgress {
 public:
  ProgressState progress(int, int) override { return TLP_CONTINUE; }
};

}  // namespace mrv

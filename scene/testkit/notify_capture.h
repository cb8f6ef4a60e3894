#pragma once
// Test support: collects what the scene graph's libraries print while it
// lives, and gives the previous handler back when it goes.
#include <osg/Notify>
#include <osg/ref_ptr>

#include <string>

namespace testkit {

class NotifyCapture {
 public:
  NotifyCapture() : previous_(osg::getNotifyHandler()) { osg::setNotifyHandler(handler_.get()); }
  ~NotifyCapture() { osg::setNotifyHandler(previous_.get()); }
  NotifyCapture(const NotifyCapture&) = delete;
  NotifyCapture& operator=(const NotifyCapture&) = delete;

  const std::string& text() const { return handler_->text; }

 private:
  struct Handler : osg::NotifyHandler {
    std::string text;
    void notify(osg::NotifySeverity, const char* message) override { text += message; }
  };
  osg::ref_ptr<Handler> handler_ = new Handler;
  osg::ref_ptr<osg::NotifyHandler> previous_;
};

}  // namespace testkit

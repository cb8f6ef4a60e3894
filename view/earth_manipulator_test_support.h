#pragma once
// Test support for the globe camera: a clock the tests step by hand, an
// action adapter that counts what the manipulator asks of it, and real
// scene-graph events.
#include <osgGA/GUIActionAdapter>
#include <osgGA/GUIEventAdapter>

#include "view/earth_manipulator.h"

namespace manipulatortest {

struct TestClock {
  static double& value() {
    static double seconds = 0.0;
    return seconds;
  }
  static double now() { return value(); }
  static void set(double seconds) { value() = seconds; }
};

struct RecordingAdapter : osgGA::GUIActionAdapter {
  int redraws = 0;
  bool continuousUpdate = false;
  void requestRedraw() override { ++redraws; }
  void requestContinuousUpdate(bool needed = true) override { continuousUpdate = needed; }
  void requestWarpPointer(float, float) override {}
};

// An event in a width x height window, y growing upwards, at time t.
inline osg::ref_ptr<osgGA::GUIEventAdapter> event(osgGA::GUIEventAdapter::EventType type, double t,
                                                  float x = 0, float y = 0, int width = 640, int height = 480) {
  osg::ref_ptr<osgGA::GUIEventAdapter> ea = new osgGA::GUIEventAdapter;
  ea->setEventType(type);
  ea->setTime(t);
  ea->setInputRange(0, 0, float(width), float(height));
  ea->setMouseYOrientation(osgGA::GUIEventAdapter::Y_INCREASING_UPWARDS);
  ea->setX(x);
  ea->setY(y);
  return ea;
}

// A FRAME at clock time t.
inline bool frameAt(MRV::MRVEarthManipulator& m, double t, osgGA::GUIActionAdapter* aa = nullptr) {
  RecordingAdapter own;
  TestClock::set(t);
  return m.handle(*event(osgGA::GUIEventAdapter::FRAME, t), aa ? *aa : own);
}

// n FRAMEs spread evenly from the clock's time to `end`.
inline void runFrames(MRV::MRVEarthManipulator& m, double end, int n, osgGA::GUIActionAdapter* aa = nullptr) {
  const double start = TestClock::now();
  for (int i = 1; i <= n; ++i) frameAt(m, start + (end - start) * i / n, aa);
}

}  // namespace manipulatortest

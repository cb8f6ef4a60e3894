#pragma once
// What a module tells the framework about its classes (one factory template
// a class, with the filter's registration data), the class factory built
// from a template, and the work behind a module's four entry points.
#include <cstdint>

#include "bitmapfeed/mediagraph/unknown.h"

namespace mediagraph {

// Gives a new object with no reference yet, or nullptr; result carries a
// failure even when an object is given.
using CreateInstanceFn = UnknownBase* (*)(IUnknown* outer, HRESULT* result);
// Called when the module is loaded (true) and unloaded (false).
using InitRoutineFn = void (*)(bool loading, const Guid* clsid);

struct PinMediaTypeSetup {
  const Guid* majorType;
  const Guid* subtype;
};

struct PinSetup {
  const char* name;
  bool rendered;
  bool output;
  bool zero;  // the filter may have none of this pin
  bool many;  // the filter may make many of this pin
  const Guid* connectsToFilter;
  const char* connectsToPin;
  int mediaTypeCount;
  const PinMediaTypeSetup* mediaTypes;
};

struct FilterSetup {
  const Guid* clsid;
  const char* name;
  std::uint32_t merit;
  int pinCount;
  const PinSetup* pins;
};

constexpr std::uint32_t MERIT_UNLIKELY = 0x00200000;

struct FactoryTemplate {
  const char* name;
  const Guid* clsid;
  CreateInstanceFn create;
  InitRoutineFn init;
  const FilterSetup* setup;
};

// DllGetClassObject: a class factory for clsid, when a template has it.
HRESULT getClassObject(const FactoryTemplate* templates, int count, const Guid& clsid, const Guid& iid, void** out);
// DllCanUnloadNow: S_OK when no object of the module lives and no lock is
// held, S_FALSE otherwise.
HRESULT canUnloadNow();
// Runs the templates' initialisation routines.
void initTemplates(const FactoryTemplate* templates, int count, bool loading);

}  // namespace mediagraph

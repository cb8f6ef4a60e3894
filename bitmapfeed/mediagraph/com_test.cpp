// Reference counting, aggregation, the class factory, registration and
// creation by class identifier.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "bitmapfeed/mediagraph/class_factory.h"
#include "bitmapfeed/mediagraph/host.h"
#include "bitmapfeed/mediagraph/media_ids.h"
#include "bitmapfeed/mediagraph/registration.h"
#include "platform/registry.h"

using namespace mediagraph;

namespace {
constexpr Guid IID_ITestValue{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr Guid CLSID_TestValue{0x44444444, 0x5555, 0x6666, {8, 7, 6, 5, 4, 3, 2, 1}};

struct ITestValue : IUnknown {
  virtual int value() = 0;

 protected:
  ~ITestValue() = default;
};

class TestValue final : public UnknownBase, public ITestValue {
 public:
  explicit TestValue(IUnknown* outer) : UnknownBase(outer) {}
  HRESULT QueryInterface(const Guid& iid, void** out) override { return owner()->QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return owner()->AddRef(); }
  std::uint32_t Release() override { return owner()->Release(); }
  HRESULT NonDelegatingQueryInterface(const Guid& iid, void** out) override {
    if (iid == IID_ITestValue) return getInterface(static_cast<ITestValue*>(this), out);
    return UnknownBase::NonDelegatingQueryInterface(iid, out);
  }
  int value() override { return 42; }

  static UnknownBase* create(IUnknown* outer, HRESULT*) { return new TestValue(outer); }
  static UnknownBase* createFailing(IUnknown* outer, HRESULT* result) {
    *result = E_OUTOFMEMORY;
    return new TestValue(outer);
  }
};

// An outer object that aggregates a TestValue and exposes its interface.
class Outer final : public IUnknown {
 public:
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (iid == IID_IUnknown) return getInterface(this, out);
    return inner->QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  std::uint32_t refs = 1;
  IUnknown* inner = nullptr;
};

const PinMediaTypeSetup pinTypes[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};
const PinSetup pins[] = {{"Out", false, true, false, false, &GUID_NULL, nullptr, 1, pinTypes}};
const FilterSetup setup = {&CLSID_TestValue, "Test Value", MERIT_UNLIKELY, 1, pins};
const FactoryTemplate templates[] = {{"Test Value", &CLSID_TestValue, TestValue::create, nullptr, &setup}};
const FactoryTemplate failingTemplates[] = {
    {"Test Value", &CLSID_TestValue, TestValue::createFailing, nullptr, nullptr}};
}  // namespace

TEST(Unknown, AggregatedObjectAnswersThroughItsOwner) {
  Outer outer;
  TestValue* made = new TestValue(&outer);
  outer.inner = made->nonDelegatingUnknown();
  outer.inner->AddRef();

  ITestValue* v = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_ITestValue, reinterpret_cast<void**>(&v)), S_OK);
  EXPECT_EQ(v->value(), 42);
  EXPECT_EQ(outer.refs, 2u);  // counted on the owner
  IUnknown* identity = nullptr;
  ASSERT_EQ(v->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(identity, &outer);
  identity->Release();
  v->Release();
  EXPECT_EQ(outer.refs, 1u);

  const long before = moduleObjectCount();
  EXPECT_EQ(outer.inner->Release(), 0u);
  EXPECT_EQ(moduleObjectCount(), before - 1);
}

TEST(ClassFactory, CreatesByClassAndRefusesWhatItCannot) {
  IClassFactory* factory = nullptr;
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject(templates, 1, IID_ITestValue, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(none, nullptr);
  ASSERT_EQ(getClassObject(templates, 1, CLSID_TestValue, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            S_OK);
  EXPECT_EQ(canUnloadNow(), S_FALSE);  // the factory itself lives

  ITestValue* v = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_ITestValue, reinterpret_cast<void**>(&v)), S_OK);
  EXPECT_EQ(v->value(), 42);
  EXPECT_EQ(v->Release(), 0u);

  Outer outer;
  EXPECT_EQ(factory->CreateInstance(&outer, IID_ITestValue, reinterpret_cast<void**>(&v)), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);
  EXPECT_EQ(outer.inner->Release(), 0u);

  factory->LockServer(true);
  factory->Release();
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  lockModule(false);
  EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST(ClassFactory, AnObjectThatFailedToBuildIsDeleted) {
  IClassFactory* factory = nullptr;
  ASSERT_EQ(getClassObject(failingTemplates, 1, CLSID_TestValue, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            S_OK);
  const long before = moduleObjectCount();
  ITestValue* v = reinterpret_cast<ITestValue*>(1);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITestValue, reinterpret_cast<void**>(&v)), E_OUTOFMEMORY);
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(moduleObjectCount(), before);
  factory->Release();
}

namespace {
class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mrv-mg-XXXXXX";
    userFile = std::string(::mkdtemp(pattern)) + "/registry.ini";
    setRegistryFiles({userFile});
  }
  void TearDown() override { setRegistryFiles({}); }
  static std::string value(const std::string& key, const std::string& name) {
    std::string v;
    return readRegistryValue(key, name, v) == 0 ? v : "<missing>";
  }
  std::string userFile;
};
}  // namespace

TEST_F(Registration, WritesTheClassAndTheFilterAndRemovesThem) {
  ASSERT_EQ(AMovieDllRegisterServer2(templates, 1, true), S_OK);
  char self[PATH_MAX];
  ASSERT_NE(realpath("/proc/self/exe", self), nullptr);

  const std::string cls = "CLSID\\{44444444-5555-6666-0807-060504030201}";
  const std::string inst =
      "CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance\\{44444444-5555-6666-0807-060504030201}";
  const struct {
    std::string key, name, expected;
  } rows[] = {
      {cls, "", "Test Value"},
      {cls + "\\InprocServer32", "", self},
      {cls + "\\InprocServer32", "ThreadingModel", "Both"},
      {inst, "FriendlyName", "Test Value"},
      {inst, "CLSID", "{44444444-5555-6666-0807-060504030201}"},
      {inst, "Merit", "0x00200000"},
      {inst + "\\Pins\\Out", "Rendered", "0"},
      {inst + "\\Pins\\Out", "Output", "1"},
      {inst + "\\Pins\\Out", "ZeroInstances", "0"},
      {inst + "\\Pins\\Out", "Many", "0"},
      {inst + "\\Pins\\Out", "ConnectsToFilter", "{00000000-0000-0000-0000-000000000000}"},
      {inst + "\\Pins\\Out", "ConnectsToPin", ""},
      {inst + "\\Pins\\Out\\Types\\0", "MajorType", "{73646976-0000-0010-8000-00AA00389B71}"},
      {inst + "\\Pins\\Out\\Types\\0", "SubType", "{00000000-0000-0000-0000-000000000000}"},
  };
  for (const auto& r : rows) EXPECT_EQ(value(r.key, r.name), r.expected) << r.key << " " << r.name;

  ASSERT_EQ(AMovieDllRegisterServer2(templates, 1, false), S_OK);
  for (const auto& r : rows) EXPECT_EQ(value(r.key, r.name), "<missing>") << r.key << " " << r.name;
  EXPECT_TRUE(listRegistrySubkeys("CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance").empty());
}

TEST_F(Registration, ReportsARegistryThatCannotBeWritten) {
  setRegistryFiles({"/proc/no-such-folder/registry.ini"});
  EXPECT_EQ(AMovieDllRegisterServer2(templates, 1, true), SELFREG_E_CLASS);
}

TEST_F(Registration, HostRefusesUnregisteredAndUnloadableClasses) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(createRegisteredInstance(CLSID_TestValue, nullptr, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(out, nullptr);
  const std::string server = classKey(CLSID_TestValue) + "\\InprocServer32";
  // A bare name would be searched for along the library path.
  ASSERT_EQ(writeRegistryValue(server, "", "libtestvalue.so"), 0);
  EXPECT_EQ(createRegisteredInstance(CLSID_TestValue, nullptr, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
  ASSERT_EQ(writeRegistryValue(server, "", "/nonexistent/libtestvalue.so"), 0);
  EXPECT_EQ(createRegisteredInstance(CLSID_TestValue, nullptr, IID_IUnknown, &out), CO_E_ERRORINDLL);
  // A library that loads but is no module of classes.
  std::ofstream(userFile + ".not-a-module") << "text";
  ASSERT_EQ(writeRegistryValue(server, "", userFile + ".not-a-module"), 0);
  EXPECT_EQ(createRegisteredInstance(CLSID_TestValue, nullptr, IID_IUnknown, &out), CO_E_ERRORINDLL);
}

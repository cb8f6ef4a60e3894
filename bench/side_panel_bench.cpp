// One refresh of the side panel's free-objects page with 100, 1,000 and
// 5,000 objects on the started headless program (a refresh follows every
// edit), and the memory the object list's entry pictures take.
#include <benchmark/benchmark.h>

#include <string>

#include "panels/side_panel_test_fixture.h"

namespace {

class Program : public panelstest::SidePanelTest {
 public:
  void TestBody() override {}
  void start() { SetUp(); }
  void stop() { TearDown(); }
  void fill(int count) {
    for (int i = 0; i < count; ++i) {
      std::u16string name = u"Object ";
      for (int k = i * 7919 % 100003; k > 0; k /= 26) name += char16_t(u'a' + k % 26);
      addObject(name.c_str());
    }
    projectHeader.currentObject = std::int16_t(count / 2);
    projectHeader.editorMode = 1;
    objectsSubPage() = 2;
    freeObjectSubPage() = 0;
  }
  // The bytes of the list's six state images and its mask.
  double listImageBytes() {
    const GuiControl& list = control(900);
    const double entry = double(list.width) * list.height;
    return entry * list.groupSize * (6 * 3 + 1);
  }
};

void BM_FreeObjectsPageRefresh(benchmark::State& state) {
  Program program;
  program.start();
  program.fill(int(state.range(0)));
  panels::refreshSidePanel();
  for (auto _ : state) panels::refreshSidePanel();
  state.counters["list_image_MB"] = program.listImageBytes() / 1e6;
  program.stop();
}
BENCHMARK(BM_FreeObjectsPageRefresh)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The program's test fixture needs a running test: the benchmarks run
// inside one.
TEST(SidePanelBench, Run) { benchmark::RunSpecifiedBenchmarks(); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

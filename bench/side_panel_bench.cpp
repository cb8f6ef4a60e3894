// One refresh of the side panel's free-objects page with 100, 1,000 and
// 5,000 objects on the started headless program (a refresh follows every
// edit), and the memory the object list holds.
#include <benchmark/benchmark.h>

#include <malloc.h>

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
  // The heap the object list holds (its pictures, kept entry texts and value
  // table): what freeing them gives back.
  double listBytes() {
    const std::size_t held = mallinfo2().uordblks;
    freeAllControlImages(900, mainPanel);
    const std::size_t freed = mallinfo2().uordblks;
    panels::refreshSidePanel();
    return double(held) - double(freed);
  }
};

void BM_FreeObjectsPageRefresh(benchmark::State& state) {
  Program program;
  program.start();
  program.fill(int(state.range(0)));
  panels::refreshSidePanel();
  for (auto _ : state) panels::refreshSidePanel();
  state.counters["list_MB"] = program.listBytes() / 1e6;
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

// The preference store's writes: a change costs a locked read, a temporary file, two flushes and
// a rename; writing a value the store already holds costs only the locked read.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/preference_store.h"

namespace {

namespace fs = std::filesystem;

fs::path NewFolder() {
  std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

void BM_StoreWriteOfANewValue(benchmark::State& state) {
  fs::path folder = NewFolder();
  engine::PreferenceStore store(folder / "preferences.json");
  int value = 0;
  for (auto _ : state) store.SetInt("Coins", ++value);
  benchmark::DoNotOptimize(store.GetInt("Coins"));
  fs::remove_all(folder);
}
BENCHMARK(BM_StoreWriteOfANewValue)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteOfTheSameValue(benchmark::State& state) {
  fs::path folder = NewFolder();
  engine::PreferenceStore store(folder / "preferences.json");
  store.SetInt("Coins", 7);
  for (auto _ : state) store.SetInt("Coins", 7);
  benchmark::DoNotOptimize(store.GetInt("Coins"));
  fs::remove_all(folder);
}
BENCHMARK(BM_StoreWriteOfTheSameValue)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the benchmark table: reads Google Benchmark JSON result files and bench/goals.json, and
// writes one markdown row per goal with the measured figure beside it.
//
//   bench_table GOALS.json RESULT.json [RESULT.json ...]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

using Json = nlohmann::json;

namespace {

// Reports a missing file or malformed JSON on stderr and returns false, so the caller decides
// whether that ends the run.
bool readJson(const std::string& path, Json& out) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "bench_table: cannot read " << path << "\n";
    return false;
  }
  try {
    out = Json::parse(in);
  } catch (const Json::exception& e) {
    std::cerr << "bench_table: " << path << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

std::string cpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  // The first matching line is enough, as Linux repeats it for each processor; the + 2 skips the
  // colon and the space after it.
  while (std::getline(in, line))
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown CPU";
}

std::string format(double v) {
  char buf[32];
  // Keeps about three significant digits: 1234.5 prints without decimals, 12.34 as 12.3 and
  // 0.01234 as 0.0123.
  std::snprintf(buf, sizeof buf, v >= 100 ? "%.0f" : (v >= 10 ? "%.1f" : "%.3g"), v);
  return buf;
}

// A run's name without the options Google Benchmark appends ("/min_time:3.000", "/manual_time",
// ...), so goals name a benchmark as it is written, with its arguments ("BM_Step/1").
std::string withoutOptions(const std::string& name) {
  static const char* const kOptions[] = {"min_time:", "min_warmup_time:", "iterations:", "repeats:", "threads:",
                                         "manual_time", "real_time", "process_time"};
  std::string kept;
  std::stringstream parts(name);
  std::string part;
  bool first = true;
  while (std::getline(parts, part, '/')) {
    // The first part is the benchmark's own name and is kept whatever it starts with. Of
    // "BM_Step/1/min_time:3.000" the parts "BM_Step" and "1" stay, giving "BM_Step/1".
    bool option = !first && std::any_of(std::begin(kOptions), std::end(kOptions),
                                        [&](const char* o) { return part.rfind(o, 0) == 0; });
    if (!option) kept += (first ? "" : "/") + part;
    first = false;
  }
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: bench_table GOALS.json RESULT.json [RESULT.json ...]\n";
    return 2;
  }
  Json goals;
  // Without a goals array there are no rows to print, so this ends the run with code 2.
  if (!readJson(argv[1], goals) || !goals.is_array()) {
    std::cerr << "bench_table: " << argv[1] << ": expected an array of goals\n";
    return 2;
  }
  Json runs = Json::array();
  for (int i = 2; i < argc; ++i) {
    Json r;
    // A result file that can't be read is skipped after its message, and the table is still
    // printed from the others.
    if (readJson(argv[i], r) && r.contains("benchmarks"))
      for (auto& b : r["benchmarks"]) runs.push_back(b);
  }
  std::cout << "Machine: " << cpuModel() << ", " << std::thread::hardware_concurrency() << " cores\n\n";
  std::cout << "| figure | measured | goal | met |\n|---|---|---|---|\n";
  int missed = 0;
  for (auto& g : goals) {
    const std::string name = g.value("benchmark", "");
    const std::string counter = g.value("counter", "real_time");
    // Multiplies the raw counter before it is compared and printed, so the goal must be given in
    // the scaled unit: 2500000 with a scale of 0.000001 is held against the goal as 2.5.
    const double scale = g.value("scale", 1.0);
    const std::string unit = g.value("unit", "");
    // A figure without a goal is listed for reference.
    const bool hasGoal = g.contains("goal");
    const double goal = g.value("goal", 0.0);
    const bool lowerIsBetter = g.value("better", "lower") == "lower";
    // The search doesn't stop at a match, so the last one wins: a later result file overrides an
    // earlier one, and of repeated runs the final one counts. Aggregate entries such as the mean
    // are passed over. The pointer stays valid because runs no longer changes.
    const Json* run = nullptr;
    for (auto& b : runs)
      if (withoutOptions(b.value("name", "")) == name && b.value("run_type", "iteration") != "aggregate") run = &b;
    std::string measured = "not run", met = "-";
    // A run that lacks the named counter is shown as "not run", just like a benchmark that has no
    // run at all.
    if (run && run->contains(counter)) {
      double v = (*run)[counter].get<double>() * scale;
      measured = format(v) + (unit.empty() ? "" : " " + unit);
      if (hasGoal) {
        // A figure equal to its goal meets it in either direction.
        bool ok = lowerIsBetter ? v <= goal : v >= goal;
        met = ok ? "yes" : "NO";
        if (!ok) ++missed;
      }
    }
    std::string target = hasGoal ? (lowerIsBetter ? "≤ " : "≥ ") + format(goal) + (unit.empty() ? "" : " " + unit) : "-";
    std::cout << "| " << g.value("label", name) << " | " << measured << " | " << target << " | " << met << " |\n";
  }
  return 0;
}

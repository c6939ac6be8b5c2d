// Prints the benchmark table: reads Google Benchmark JSON result files and bench/goals.json, and
// writes one markdown row per goal with the measured figure beside it.
//
//   bench_table GOALS.json RESULT.json [RESULT.json ...]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

using Json = nlohmann::json;

namespace {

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
  while (std::getline(in, line))
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown CPU";
}

std::string format(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, v >= 100 ? "%.0f" : (v >= 10 ? "%.1f" : "%.3g"), v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: bench_table GOALS.json RESULT.json [RESULT.json ...]\n";
    return 2;
  }
  Json goals;
  if (!readJson(argv[1], goals) || !goals.is_array()) {
    std::cerr << "bench_table: " << argv[1] << ": expected an array of goals\n";
    return 2;
  }
  Json runs = Json::array();
  for (int i = 2; i < argc; ++i) {
    Json r;
    if (readJson(argv[i], r) && r.contains("benchmarks"))
      for (auto& b : r["benchmarks"]) runs.push_back(b);
  }
  std::cout << "Machine: " << cpuModel() << ", " << std::thread::hardware_concurrency() << " cores\n\n";
  std::cout << "| figure | measured | goal | met |\n|---|---|---|---|\n";
  int missed = 0;
  for (auto& g : goals) {
    const std::string name = g.value("benchmark", "");
    const std::string counter = g.value("counter", "real_time");
    const double scale = g.value("scale", 1.0);
    const std::string unit = g.value("unit", "");
    const double goal = g.value("goal", 0.0);
    const bool lowerIsBetter = g.value("better", "lower") == "lower";
    const Json* run = nullptr;
    for (auto& b : runs)
      if (b.value("name", "") == name && b.value("run_type", "iteration") != "aggregate") run = &b;
    std::string measured = "not run", met = "-";
    if (run && run->contains(counter)) {
      double v = (*run)[counter].get<double>() * scale;
      measured = format(v) + " " + unit;
      bool ok = lowerIsBetter ? v <= goal : v >= goal;
      met = ok ? "yes" : "NO";
      if (!ok) ++missed;
    }
    std::cout << "| " << g.value("label", name) << " | " << measured << " | " << (lowerIsBetter ? "≤ " : "≥ ")
              << format(goal) << " " << unit << " | " << met << " |\n";
  }
  return 0;
}

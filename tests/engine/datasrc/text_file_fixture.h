// Data model plus a private temporary folder for text files; every file the
// engine opened is closed again at the end of a test.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data_model_fixture.h"

class TextFiles : public DataModel {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    DataModel::SetUp();
    char tmpl[] = "/tmp/tka_datasrc_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    int32_t none = 0;
    shutfi_(l, &none);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string file(const std::string &name, const std::string &text) {
    std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // What the engine printed on an output unit while f ran.
  template <class F>
  std::string capture(int64_t *unit, F f) {
    std::string p = (dir / "cap.txt").string();
    int64_t fp = _FOPEN(p.c_str(), "w"), saved = *unit;
    *unit = fp;
    f();
    *unit = saved;
    _FCLOSE(&fp);
    return slurp(p);
  }
};

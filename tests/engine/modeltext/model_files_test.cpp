// Writing the generated model to model files: the MPS file under the exact
// name, the refusals (no text, all fixed, unwritable folder) and the file
// names of a stochastic set.
#include "engine/modeltext/model_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library_model_fixture.h"

namespace {

namespace fs = std::filesystem;

class ModelFiles : public LibraryModel {
 protected:
  fs::path dir;
  void SetUp() override {
    LibraryModel::SetUp();
    dir = fs::temp_directory_path() / ("i36_model_files_" + std::to_string(getpid()));
    fs::create_directories(dir);
    load(1, 0.0, {1, 2}, {{1, 1}}, "L", {4});
    l->nvar = 2;
    l->numcon = 2;
    l->iprcmpsn = 1;
    std::string text = "MIN = X + 2 * Y;";
    int32_t n = int32_t(text.size());
    loadmodel_(h, l, text.c_str(), &n);
  }
  void TearDown() override {
    fs::remove_all(dir);
    LibraryModel::TearDown();
  }
  std::string messages() {
    std::string all;
    for (const auto &s : printed()) all += s + "\n";
    return all;
  }
  void write(const std::string &name, int32_t type = 1) {
    printed();
    dosmp_(h, l, name.c_str(), &type);
  }
};

TEST_F(ModelFiles, MpsFileUnderTheExactName) {
  const std::string name = (dir / "tiny.out.mps").string();
  write(name);
  EXPECT_EQ(messages().find("Error Code"), std::string::npos);
  ASSERT_TRUE(fs::exists(name));
  int err = 0;
  pVXmodel back = VXcreateModel(env, &err);
  ASSERT_EQ(VXreadMPSFile(back, name.c_str(), VX_MPS_FREE), 0);
  int nv = 0, nc = 0;
  VXgetDimensions(back, &nv, &nc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  EXPECT_EQ(nv, 2);
  EXPECT_EQ(nc, 1);
  VXdeleteModel(&back);
}

TEST_F(ModelFiles, GeneratedNamesAreLoadedWithRcmpsn0) {
  l->iprcmpsn = 0;
  int32_t type = 2, size = 2, err = 0;
  setblk_(&type, &size, h, l, &l->nrord, &err);
  tka_tab::iput(h, l, l->nrord, 1, 1);
  tka_tab::iput(h, l, l->nrord, 2, 2);
  const std::string name = (dir / "named.mps").string();
  write(name);
  EXPECT_EQ(messages().find("Error Code"), std::string::npos);
  char vname[64] = {0};
  ASSERT_EQ(VXgetVariableNamej(model, 0, vname), 0);
  EXPECT_EQ(std::string(vname), "_C01");
}

TEST_F(ModelFiles, Refusals) {
  l->ipterseo = 0;
  // A model whose every variable and row is fixed.
  l->nvar = 1;
  l->numcon = 1;
  l->nfix = 1;
  const std::string name = (dir / "fixed.mps").string();
  write(name);
  EXPECT_NE(messages().find("[Error Code:  357]"), std::string::npos);
  EXPECT_FALSE(fs::exists(name));
  l->nvar = 2;
  l->numcon = 2;
  l->nfix = 0;

  // A folder that does not exist.
  const std::string bad = (dir / "no_such_dir" / "x.mps").string();
  write(bad);
  std::string all = messages();
  EXPECT_NE(all.find("[Error Code:    7]"), std::string::npos) << all;
  EXPECT_NE(all.find(bad), std::string::npos) << all;

  // No model text.
  l->ntxtln = 0;
  write((dir / "none.mps").string());
  EXPECT_NE(messages().find("[Error Code:    5]"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "none.mps"));
}

TEST_F(ModelFiles, StochasticSetNamesReplaceTheExtension) {
  l->ipterseo = 0;
  l->nstages = 1;
  write((dir / "plan.mps").string());
  // The set writer is not in the library yet: the files were tested and
  // created, then the writer's failure is reported.
  for (const char *ext : {".SMPS", ".CORE", ".TIME", ".STOC"})
    EXPECT_TRUE(fs::exists(dir / (std::string("plan") + ext))) << ext;
  std::string all = messages();
  EXPECT_NE(all.find("[Error Code:  191]"), std::string::npos) << all;
  EXPECT_NE(all.find("VXwriteSMPSFile"), std::string::npos) << all;
}

}  // namespace

namespace {

TEST_F(ModelFiles, LowmemReleasesTheScalarListsWhateverTheOutcome) {
  for (bool good : {true, false}) {
    int32_t type = 2, size = 4, err = 0;
    setblkcm_(&type, &size, &l->ihsclrins, &err);
    ASSERT_EQ(err, 0);
    l->iplowmem = 1;
    write(good ? (dir / "low.mps").string() : (dir / "none" / "low.mps").string());
    EXPECT_EQ(l->ihsclrins, 0);
  }
}

}  // namespace

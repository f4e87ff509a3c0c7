// Black-box tests of the parameter documentation, search and JSON
// functions of the VX API.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/json_check.h"
#include "varno.h"

namespace {

class ParamDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    int code = -1;
    env_ = VXcreateEnv(&code);
    ASSERT_EQ(code, 0);
    ASSERT_NE(env_, nullptr);
  }
  void TearDown() override { VXdeleteEnv(&env_); }
  pVXenv env_ = nullptr;
};

TEST_F(ParamDoc, Counts) {
  int n = VXgetParamCount(env_, 1);
  EXPECT_EQ(n, 464);
  EXPECT_EQ(VXgetParamCount(env_, 0), n);
  EXPECT_EQ(VXgetParamCount(nullptr, 1), 0);
}

TEST_F(ParamDoc, MacroNamesAndDescriptions) {
  EXPECT_STREQ(VXgetParamMacroNamePtr(env_, VX_IPARAM_LP_SCALE), "VX_IPARAM_LP_SCALE");
  EXPECT_EQ(VXgetParamMacroNamePtr(env_, 123456), nullptr);
  EXPECT_EQ(VXgetParamMacroNamePtr(nullptr, VX_IPARAM_LP_SCALE), nullptr);
  ASSERT_NE(VXgetParamShortDescPtr(env_, VX_IPARAM_LP_SCALE), nullptr);
  EXPECT_GT(std::strlen(VXgetParamShortDescPtr(env_, VX_IPARAM_LP_SCALE)), 0u);
  EXPECT_EQ(VXgetParamShortDescPtr(env_, 123456), nullptr);
  ASSERT_NE(VXgetParamLongDescPtr(env_, VX_IPARAM_LP_SCALE), nullptr);
  EXPECT_EQ(VXgetParamLongDescPtr(env_, 123456), nullptr);

  char buffer[8192];
  EXPECT_EQ(VXgetParamMacroName(env_, VX_IPARAM_LP_SCALE, buffer), 0);
  EXPECT_STREQ(buffer, "VX_IPARAM_LP_SCALE");
  EXPECT_EQ(VXgetParamShortDesc(env_, VX_IPARAM_LP_SCALE, buffer), 0);
  EXPECT_STREQ(buffer, VXgetParamShortDescPtr(env_, VX_IPARAM_LP_SCALE));
  EXPECT_EQ(VXgetParamLongDesc(env_, VX_IPARAM_LP_SCALE, buffer), 0);
  EXPECT_STREQ(buffer, VXgetParamLongDescPtr(env_, VX_IPARAM_LP_SCALE));

  // Unknown identifiers leave the buffer untouched.
  std::strcpy(buffer, "untouched");
  EXPECT_EQ(VXgetParamMacroName(env_, 123456, buffer), VXERR_INVALID_PARAMID);
  EXPECT_EQ(VXgetParamShortDesc(env_, 123456, buffer), VXERR_INVALID_PARAMID);
  EXPECT_EQ(VXgetParamLongDesc(env_, 123456, buffer), VXERR_INVALID_PARAMID);
  EXPECT_EQ(VXgetParamLongDesc(env_, -123456, buffer), VXERR_INVALID_PARAMID);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(VXgetParamMacroName(nullptr, VX_IPARAM_LP_SCALE, buffer), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetParamShortDesc(nullptr, VX_IPARAM_LP_SCALE, buffer), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetParamLongDesc(nullptr, VX_IPARAM_LP_SCALE, buffer), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetParamMacroName(env_, VX_IPARAM_LP_SCALE, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(ParamDoc, NegativeIdentifierGivesJson) {
  char buffer[8192];
  ASSERT_EQ(VXgetParamLongDesc(env_, -VX_IPARAM_LP_SCALE, buffer), 0);
  json_check::Reader reader(buffer);
  ASSERT_TRUE(reader.parse()) << reader.error() << "\n" << buffer;
  const char *keys[] = {"pos", "id", "szid", "name", "help", "type",
                        "class", "min", "max", "dfl", "val", "step"};
  ASSERT_EQ(reader.members().size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(reader.members()[i].key, keys[i]);
  EXPECT_EQ(reader.members()[1].value, std::to_string(VX_IPARAM_LP_SCALE));
  EXPECT_EQ(reader.members()[2].value, "VX_IPARAM_LP_SCALE");
  EXPECT_TRUE(reader.members()[2].is_string);
  EXPECT_EQ(reader.members()[4].value, VXgetParamLongDescPtr(env_, VX_IPARAM_LP_SCALE));
  EXPECT_EQ(reader.members()[5].value, "4");

  // Every parameter renders as valid JSON naming itself.
  int start = 0, id = -1;
  int seen = 0;
  while (VXsearchParamHasKeyword(env_, "VX_", &start, &id) == 0 && id != -1) {
    const char *json = VXgetParamLongDescPtr(env_, -id);
    ASSERT_NE(json, nullptr) << id;
    json_check::Reader r(json);
    ASSERT_TRUE(r.parse()) << id << " " << r.error() << "\n" << json;
    ASSERT_EQ(r.members().size(), 12u);
    EXPECT_STREQ(r.members()[2].value.c_str(), VXgetParamMacroNamePtr(env_, id));
    ++seen;
    ++start;
  }
  EXPECT_EQ(seen, VXgetParamCount(env_, 1));
}

TEST_F(ParamDoc, MacroIdOfCurrentAndOutdatedNames) {
  struct Case {
    const char *name;
    int code, id, type;
  };
  const Case cases[] = {
      {"VX_IPARAM_LP_SCALE", 0, VX_IPARAM_LP_SCALE, 4},
      {"vx_iparam_lp_scale", 0, VX_IPARAM_LP_SCALE, 4},
      {"VX_IPARAM_SPLEX_SCALE", 0, VX_IPARAM_LP_SCALE, 4},
      {"Vx_Iparam_Splex_Scale", 0, VX_IPARAM_LP_SCALE, 4},
      {"VXLOC_BANDB", VXERR_INVALID_PARAMID, -7, -7},
      {"VX_IPARAM_ITRLMT", VXERR_INVALID_PARAMID, -7, -7},  // only one renaming step
      {"NO_SUCH_NAME", VXERR_INVALID_PARAMID, -7, -7},
      {"", VXERR_INVALID_PARAMID, -7, -7},
  };
  for (const Case &c : cases) {
    int type = -7, id = -7;
    EXPECT_EQ(VXgetParamMacroID(env_, c.name, &type, &id), c.code) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
  }
  int type = 0, id = 0;
  EXPECT_EQ(VXgetParamMacroID(env_, "VX_DPARAM_MIP_INTTOL", &type, &id), 0);
  EXPECT_EQ(type, 8);
  EXPECT_EQ(VXgetParamMacroID(nullptr, "VX_IPARAM_LP_SCALE", &type, &id), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetParamMacroID(env_, nullptr, &type, &id), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetParamMacroID(env_, "VX_IPARAM_LP_SCALE", nullptr, &id), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetParamMacroID(env_, "VX_IPARAM_LP_SCALE", &type, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(ParamDoc, KeywordSearch) {
  int start = 0, id = 0;
  EXPECT_EQ(VXsearchParamHasKeyword(env_, "4029", &start, &id), 0);
  EXPECT_EQ(id, VX_IPARAM_LP_SCALE);

  // Enumerate every macro name containing SCALE.
  std::set<int> found;
  start = 0;
  for (int guard = 0; guard < 1000; ++guard) {
    ASSERT_EQ(VXsearchParamHasKeyword(env_, "SCALE", &start, &id), 0);
    if (id == -1) break;
    EXPECT_NE(std::strstr(VXgetParamMacroNamePtr(env_, id), "SCALE"), nullptr);
    found.insert(id);
    ++start;
    if (start >= VXgetParamCount(env_, 1)) break;
  }
  EXPECT_EQ(found, (std::set<int>{VX_IPARAM_LP_SCALE, VX_IPARAM_SAMP_SCALE}));
  // The search is case-sensitive; a miss reports the end position.
  start = 0;
  EXPECT_EQ(VXsearchParamHasKeyword(env_, "scale", &start, &id), 0);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(start, VXgetParamCount(env_, 1));
  // Without a start pointer the search begins at 0.
  EXPECT_EQ(VXsearchParamHasKeyword(env_, "LP_SCALE", nullptr, &id), 0);
  EXPECT_EQ(id, VX_IPARAM_LP_SCALE);
  start = VXgetParamCount(env_, 1);
  EXPECT_EQ(VXsearchParamHasKeyword(env_, "SCALE", &start, &id), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXsearchParamHasKeyword(nullptr, "SCALE", &start, &id), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsearchParamHasKeyword(env_, nullptr, &start, &id), VXERR_ILLEGAL_NULL_POINTER);
}

std::vector<std::string> *g_log_lines = nullptr;
void collect_log(pVXenv, char *line, void *) {
  if (g_log_lines) g_log_lines->push_back(line);
}

TEST_F(ParamDoc, AsciiDocTable) {
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_varno_params.adoc";
  std::vector<std::string> lines;
  g_log_lines = &lines;
  ASSERT_EQ(VXsetEnvLogfunc(env_, collect_log, nullptr), 0);
  ASSERT_EQ(VXwriteParameterAsciiDoc(env_, path.c_str()), 0);
  g_log_lines = nullptr;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "\nWritten parameters to " + path + " in asciidoc format");

  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  std::remove(path.c_str());
  EXPECT_EQ(text.rfind("[cols=\"3*\", options=\"header\"] \n|===\n|Name |Available for| Description \n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 5), "|===\n");
  // Both levels, environment only, and a class-0 parameter (no line).
  EXPECT_NE(text.find("|VX_IPARAM_LP_SCALE\n|Environment,Model\n|\n"), std::string::npos);
  EXPECT_NE(text.find("|VX_DPARAM_SAMP_NCM_CUTOBJ\n|Environment\n|\n"), std::string::npos);
  EXPECT_NE(text.find("|VX_IPARAM_OBJSENSE\n|Model\n|\n"), std::string::npos);
  EXPECT_NE(text.find("|VX_IPARAM_IIS_NUM_THREADS\n|\n"), std::string::npos);
  // Rows come in identifier order.
  EXPECT_LT(text.find("|VX_IPARAM_VER_MAJOR\n"), text.find("|VX_IPARAM_LP_SCALE\n"));
  // Long descriptions keep their non-empty lines.
  std::string help = VXgetParamLongDescPtr(env_, VX_IPARAM_LP_SCALE);
  std::string first_line = help.substr(0, help.find('\n'));
  EXPECT_NE(text.find("|VX_IPARAM_LP_SCALE\n|Environment,Model\n|\n" + first_line + "\n"),
            std::string::npos);

  EXPECT_EQ(VXwriteParameterAsciiDoc(env_, "/nonexistent-dir/x.adoc"), VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(VXwriteParameterAsciiDoc(env_, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXwriteParameterAsciiDoc(nullptr, path.c_str()), VXERR_ILLEGAL_NULL_POINTER);
}

}  // namespace

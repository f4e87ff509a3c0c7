// Unit tests of the parameter renderings: JSON escapes and records, the
// tunable list, the C-source literal writer and the rename table.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#include "../../support/json_check.h"
#include "clib/base/env.h"
#include "clib/base/param_doc.h"

namespace {

par_list_t make_item(const char *szid, const char *name, const char *help) {
  par_list_t p{};
  p.xxx_pos = 3;
  p.xxx_id = 4029;
  p.xxx_szid = szid;
  p.xxx_name = name;
  p.xxx_help = help;
  p.xxx_type = 4;
  p.xxx_class = 3072 | 4;
  p.xxx_min = -1;
  p.xxx_max = 3;
  p.xxx_dfl = 0.1;
  p.xxx_val = 1e30;
  p.xxx_step = 1;
  return p;
}

std::string escaped(const char *text) {
  char *e = json_escape(text);
  std::string s = e ? e : "<null>";
  std::free(e);
  return s;
}

TEST(ParamJson, EscapeTable) {
  struct Case {
    const char *in, *out;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a\"b", "a\\\"b"},
      {"back\\slash", "back\\\\slash"},
      {"two\nlines", "two\\nlines"},
      {"cr\rhere", "cr\\rhere"},
      {"tab\there", "tab\\u0009here"},
      {"\x01\x1f", "\\u0001\\u001f"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // bytes 128 and above are copied
      {"", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(escaped(c.in), c.out) << c.in;
  EXPECT_EQ(escaped(nullptr), "");
}

TEST(ParamJson, CompactRecordParses) {
  par_list_t p = make_item("VX_IPARAM_X", "Short \"quoted\"", "Line one\n\tLine two\r\nend\\");
  char *json = gssitem_to_json(&p);
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(std::string(json).find('\n'), std::string::npos);
  json_check::Reader r(json);
  ASSERT_TRUE(r.parse()) << r.error() << "\n" << json;
  ASSERT_EQ(r.members().size(), 12u);
  EXPECT_EQ(r.members()[0].value, "3");
  EXPECT_EQ(r.members()[2].value, "VX_IPARAM_X");
  EXPECT_EQ(r.members()[3].value, "Short \"quoted\"");
  EXPECT_EQ(r.members()[4].value, "Line one\n\tLine two\r\nend\\");
  EXPECT_EQ(r.members()[6].value, "3076");
  EXPECT_EQ(r.members()[9].value, "0.10000000000000001");  // %.17g
  EXPECT_EQ(std::strtod(r.members()[10].value.c_str(), nullptr), 1e30);
  std::free(json);
  EXPECT_EQ(gssitem_to_json(nullptr), nullptr);
}

TEST(ParamJson, PrettyRecordParsesAndIsCut) {
  par_list_t p = make_item("VX_DPARAM_Y", nullptr, "help");
  p.xxx_type = 8;
  p.xxx_max = std::numeric_limits<double>::infinity();
  p.xxx_min = std::nan("");
  const char *json = gssitem_to_json_pretty(&p);
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(std::string(json).rfind("{\n  \"pos\": 3,\n  \"id\": 4029,\n  \"szid\": \"VX_DPARAM_Y\",\n", 0), 0u);
  json_check::Reader r(json);
  ASSERT_TRUE(r.parse()) << r.error() << "\n" << json;
  EXPECT_EQ(r.members()[3].value, "");      // NULL text renders empty
  EXPECT_EQ(r.members()[7].value, "null");  // no infinity or NaN in JSON
  EXPECT_EQ(r.members()[8].value, "null");

  // A description longer than the buffer is cut, never written past it.
  std::string huge(20000, 'h');
  par_list_t big = make_item("VX_IPARAM_BIG", "n", huge.c_str());
  const char *cut = gssitem_to_json_pretty(&big);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(std::strlen(cut), 8191u);
  char *whole = gssitem_to_json(&big);
  ASSERT_NE(whole, nullptr);
  json_check::Reader rw(whole);
  EXPECT_TRUE(rw.parse());
  std::free(whole);
}

TEST(ParamJson, PrettyBufferIsPerThread) {
  par_list_t a = make_item("VX_IPARAM_A", "a", "a");
  const char *mine = gssitem_to_json_pretty(&a);
  std::thread other([] {
    par_list_t b = make_item("VX_IPARAM_B", "b", "b");
    gssitem_to_json_pretty(&b);
  });
  other.join();
  EXPECT_NE(std::strstr(mine, "VX_IPARAM_A"), nullptr);
}

TEST(ParamJson, LookupInList) {
  par_list_t list[3] = {make_item("VX_IPARAM_A", "a", "a"), make_item("VX_IPARAM_B", "b", "b"), {}};
  list[0].xxx_id = 10;
  list[1].xxx_id = 20;
  const char *json = VXI_GetJsonPar(list, 2, 20);
  ASSERT_NE(json, nullptr);
  EXPECT_NE(std::strstr(json, "\"VX_IPARAM_B\""), nullptr);
  EXPECT_EQ(VXI_GetJsonPar(list, 2, 30), nullptr);
  EXPECT_EQ(VXI_GetJsonPar(nullptr, 2, 20), nullptr);
}

TEST(ParamSteps, TunableListOnStandardOutput) {
  par_list_t list[4] = {make_item("VX_IPARAM_T", "t", "t"), make_item("VX_DPARAM_U", "u", "u"),
                        make_item("VX_IPARAM_NOT", "n", "n"), {}};
  list[0].xxx_dfl = 2;
  list[0].xxx_class = 1 | 4 | 1024 | 2048;
  list[1].xxx_type = 8;
  list[1].xxx_class = 2 | 8192 | 1024;
  list[1].xxx_dfl = 0.5;
  list[1].xxx_step = 0.25;
  list[2].xxx_step = -1;  // not tunable
  testing::internal::CaptureStdout();
  EXPECT_EQ(VXI_PrintParSteps(list, 3), 0);
  std::string out = testing::internal::GetCapturedStdout();
  char expect_int[256], expect_dbl[256];
  std::snprintf(expect_int, sizeof expect_int, "\n%32s %15d [%15d, %15d] %15d 1 0 1 0 1 1 (%d)",
                "VX_IPARAM_T", 2, -1, 3, 1, 1 | 4 | 1024 | 2048);
  std::snprintf(expect_dbl, sizeof expect_dbl, "\n%32s %15g [%15g, %15g] %15g 0 1 0 1 1 0 (%d)",
                "VX_DPARAM_U", 0.5, -1.0, 3.0, 0.25, 2 | 8192 | 1024);
  EXPECT_EQ(out, std::string("\nTunable parameter set\n") + expect_int + expect_dbl);
}

std::string aux_output(const char *text, int flags) {
  FILE *f = std::tmpfile();
  vxi_export_stdpar_aux(f, text, nullptr, flags);
  std::rewind(f);
  std::string out;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

TEST(ParamExport, LongDescriptionAsLiterals) {
  EXPECT_EQ(aux_output("one\ntwo\n", 1), "    \"one\\n\"\n    \"two\\n\"\n, // xxx_help\n");
  EXPECT_EQ(aux_output("one\ntwo", 0), "    \"one\"\n    \"two\"\n, // xxx_help\n");
  // Quotes and backslashes stay inside the literal.
  EXPECT_EQ(aux_output("say \"hi\" \\", 0), "    \"say \\\"hi\\\" \\\\\"\n, // xxx_help\n");
  EXPECT_EQ(aux_output("N/A", 0), "    \"N/A\"\n, // xxx_help\n");
}

TEST(ParamExport, DescriptorTableAsCSource) {
  int code = -1;
  pVXenv env = VXcreateEnv(&code);
  ASSERT_EQ(code, 0);
  pVXmodel model = VXcreateModel(env, &code);
  ASSERT_EQ(code, 0);
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_varno_parlist.c";
  EXPECT_EQ(vxi_export_stdpar_extension(model, path.c_str(), env->AllPamItems, 1), 0);
  FILE *f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(text.rfind("static par_list_t parlist[]= {\n  {\n    0,// xxx_pos \n", 0), 0u);
  EXPECT_NE(text.find("    VX_IPARAM_LP_SCALE,// xxx_id \n    \"VX_IPARAM_LP_SCALE\",// xxx_szid \n"),
            std::string::npos);
  EXPECT_NE(text.find("    VX_INT_PARAMETER_TYPE,// xxx_type \n"), std::string::npos);
  EXPECT_NE(text.find("env:1024, model:2048 \n"), std::string::npos);
  EXPECT_NE(text.find("    NULL// xxx_local \n  },\n"), std::string::npos);
  char total[64];
  std::snprintf(total, sizeof total, "  { 0 } // total:%d\n};\n", env->num_pam_items);
  EXPECT_EQ(text.substr(text.size() - std::strlen(total)), total);

  EXPECT_EQ(vxi_export_stdpar_extension(nullptr, path.c_str(), env->AllPamItems, 0),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(vxi_export_stdpar_extension(model, nullptr, env->AllPamItems, 0),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(vxi_export_stdpar_extension(model, "/nonexistent-dir/x.c", env->AllPamItems, 0),
            VXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(vxi_export_stdpar_extension(model, "42", env->AllPamItems, 0), 0);  // no file
  VXdeleteModel(&model);
  VXdeleteEnv(&env);
}

TEST(ParamRename, TableShape) {
  int n = 0;
  while (parrenamelist[n].old_name != nullptr) ++n;
  EXPECT_EQ(n, 66);
  EXPECT_EQ(parrenamelist[66].new_name, nullptr);
  EXPECT_STREQ(parrenamelist[3].old_name, "VX_IPARAM_SPLEX_SCALE");
  EXPECT_STREQ(parrenamelist[3].new_name, "VX_IPARAM_LP_SCALE");
}

}  // namespace

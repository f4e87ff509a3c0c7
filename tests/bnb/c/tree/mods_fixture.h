// A loaded LP (two integer columns and a continuous one, two rows) wired
// into a branch-and-bound context, for the node modification tests.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "bnb/c/context/bnb_context.h"
#include "clib/base/model.h"
#include "../lpdata/lpdata_fixture.h"

// x0 integer 0..5, x1 binary, x2 continuous 0..10; two rows.
struct Mods : LpFixture {
  std::unique_ptr<bnb_context_t> ctx{new bnb_context_t};
  std::vector<int> colmap{0, 1, -1}, ilb{0, 0}, iub{5, 1}, status{0, 0};
  std::vector<double> clb{0, 0, 0}, cub{5, 1, 10}, work{0, 0, 0};
  std::vector<int> lo_list{0, 0, 0}, up_list{0, 0, 0};
  std::vector<char> lo_mark{0, 0}, up_mark{0, 0};
  Mods() {
    Load({{1, 2, 1}, {3, 0, -1}}, "LG", {8, -2}, {0, 0, 0}, {5, 1, 10}, "IBC");
    bnb_context_t &c = *ctx;
    std::memset(&c, 0, sizeof(c));
    std::memcpy(&c.lpdata, &lp, sizeof(lp));
    c.lp_model = model;
    c.ipdata.colmap = colmap.data();
    c.ipdata.int_lb = ilb.data();
    c.ipdata.int_ub = iub.data();
    c.ipdata.int_status = status.data();
    c.cur_lb = clb.data();
    c.cur_ub = cub.data();
    c.pend_lo_list = lo_list.data();
    c.pend_up_list = up_list.data();
    c.pend_lo_mark = lo_mark.data();
    c.pend_up_mark = up_mark.data();
  }
  ~Mods() { std::memcpy(&lp, &ctx->lpdata, sizeof(lp)); }
  static bnb_node_t Mod(uint8_t kind, int col, int old_v, int new_v) {
    bnb_node_t m;
    std::memset(&m, 0, sizeof(m));
    m.kind = kind;
    m.mod_index = col;
    m.mod_old.i = old_v;
    m.mod_new.i = new_v;
    return m;
  }
  double Lo(int j) const { return model->lower[j]; }
  double Up(int j) const { return model->upper[j]; }
};

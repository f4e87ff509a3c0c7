// Entry points of front ends and links that this platform does not have
// (graphical front end, spreadsheet, database, chart window, user function
// library): stubs with fixed answers; and the new-solution callback.
#include "engine/tka_routines.h"

#define TKA_VOID_STUB(name) \
  void name() {}
TKA_VOID_STUB(selectmultimipsolution_)
TKA_VOID_STUB(newoutlinesready_)
TKA_VOID_STUB(setfeintflag_)
TKA_VOID_STUB(getgeneratestatus_)
TKA_VOID_STUB(nullname_)
TKA_VOID_STUB(getrtic_)
TKA_VOID_STUB(recvar_)
TKA_VOID_STUB(more_)
TKA_VOID_STUB(rlsvar_)
TKA_VOID_STUB(beeper_)
TKA_VOID_STUB(ebox_)
TKA_VOID_STUB(clrsolvetime_)
TKA_VOID_STUB(clrsts_)
TKA_VOID_STUB(clrstat_)
TKA_VOID_STUB(displaystatusbar_)
TKA_VOID_STUB(hidestatuswindow_)
TKA_VOID_STUB(loadw_)
TKA_VOID_STUB(lsbupdt_)
TKA_VOID_STUB(lsbremv_)
TKA_VOID_STUB(showstatuswindow_)
TKA_VOID_STUB(chart2stackedbardir_)
TKA_VOID_STUB(xlxexit_)
TKA_VOID_STUB(odbcend_)
TKA_VOID_STUB(odbcinit_)
TKA_VOID_STUB(freelibc_)
TKA_VOID_STUB(calluser_)
#undef TKA_VOID_STUB

#define TKA_FALSE_STUB(name) \
  logical32 name() { return TKA_FALSE; }
TKA_FALSE_STUB(chart2create_)
TKA_FALSE_STUB(chart2delete_)
TKA_FALSE_STUB(chart2type_)
TKA_FALSE_STUB(chart2title_)
TKA_FALSE_STUB(chart2xaxistitle_)
TKA_FALSE_STUB(chart2yaxistitle_)
TKA_FALSE_STUB(chart2zaxistitle_)
TKA_FALSE_STUB(chart2legends_)
TKA_FALSE_STUB(chart2labels_)
TKA_FALSE_STUB(chart2yaxislabels_)
TKA_FALSE_STUB(chart2loaddata_)
TKA_FALSE_STUB(chart2loadgroupdata_)
TKA_FALSE_STUB(chart2loadobjectdata_)
TKA_FALSE_STUB(chart2histobins_)
TKA_FALSE_STUB(chart2show_)
TKA_FALSE_STUB(chart2tornadobase_)
TKA_FALSE_STUB(chart2gantttasks_)
TKA_FALSE_STUB(charttemplatestring_)
TKA_FALSE_STUB(chartdelete_)
TKA_FALSE_STUB(charttype_)
TKA_FALSE_STUB(chartheader_)
TKA_FALSE_STUB(chartlegend_)
TKA_FALSE_STUB(chartaxislabels_)
TKA_FALSE_STUB(charthistobins_)
TKA_FALSE_STUB(chartdisplay_)
TKA_FALSE_STUB(qv_)
#undef TKA_FALSE_STUB

#define TKA_ZERO_STUB(name) \
  int32_t name() { return 0; }
TKA_ZERO_STUB(xlxopenfile_)
TKA_ZERO_STUB(xlxrangeread_)
TKA_ZERO_STUB(xlxputvalues_)
TKA_ZERO_STUB(xlxgetrangeinfo_)
TKA_ZERO_STUB(xlxbuildrange_)
TKA_ZERO_STUB(xlxgetnameofactiveworkbook_)
TKA_ZERO_STUB(xlxgetcellcount_)
TKA_ZERO_STUB(xlxputmixed_)
TKA_ZERO_STUB(xlxgetvalues_)
TKA_ZERO_STUB(odbcput_)
#undef TKA_ZERO_STUB

void gotolf_(int32_t *line) { (void)line; }

void setintbutton_(int32_t *i) { (void)i; }

void updatesolvebuttons_(logical32 *i1) { (void)i1; }

void printb_() {}

void stsmem_(int64_t *mfree, int64_t *mxmem) {
  (void)mfree;
  (void)mxmem;
}

logical32 thisistheapi_() { return TKA_TRUE; }

int32_t setteskastabilityflag_() { return 1; }

void getuserfncptr_(int64_t *handle, int64_t *entry) {
  *handle = 0;
  *entry = 0;
}

logical32 chartcreate_(int32_t *h, tka_type *l) {
  int32_t code = 332;
  errmsh_(h, l, &code);
  return TKA_FALSE;
}

void storeoptsol_(int32_t *h, tka_type *l, double *dobj, double *dprimal) {
  // The new best objective; copying the primal values into the engine's
  // variables needs the generator's column tables, which come with the
  // model generator.
  (void)h;
  (void)dprimal;
  l->dstatus[4] = *dobj;
}

int32_t teskcallbackmipngop_(void *model, void *user, double dobj, double *dprimal) {
  (void)model;
  tka_type *l = static_cast<tka_type *>(user);
  storeoptsol_(reinterpret_cast<int32_t *>(l->nheapaddr), l, &dobj, dprimal);
  return l->nparallelint <= 0 ? -l->nstatus[6] : -1;
}

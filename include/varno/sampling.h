/*
 * Samplers: one univariate distribution of the catalogue with a sample drawn
 * from it through an attached random-number generator; evaluation of the
 * distribution, Monte Carlo, Latin-hypercube and antithetic sampling,
 * correlation matrices and correlation induction over several samplers,
 * sample statistics and weighted histograms.
 *
 * A sampler belongs to its environment until VXsampDelete or VXdeleteEnv;
 * the generator attached to it is only borrowed.
 */
#ifndef VARNO_SAMPLING_H
#define VARNO_SAMPLING_H
#include "varno/base.h"
#include "varno/random.h"

typedef struct sampler_t *pVXsampler;

/* Distribution types. */
#define VX_DIST_TYPE_BINOMIAL          701
#define VX_DIST_TYPE_DISCRETE          702
#define VX_DIST_TYPE_DISCRETE_BLOCK    703
#define VX_DIST_TYPE_NEGATIVE_BINOMIAL 704
#define VX_DIST_TYPE_GEOMETRIC         705
#define VX_DIST_TYPE_POISSON           706
#define VX_DIST_TYPE_LOGARITHMIC       707
#define VX_DIST_TYPE_HYPER_GEOMETRIC   708
#define VX_DIST_TYPE_LINTRAN_BLOCK     709
#define VX_DIST_TYPE_SUB_BLOCK         710
#define VX_DIST_TYPE_SUB               711
#define VX_DIST_TYPE_USER              712
#define VX_DIST_TYPE_BETA              801
#define VX_DIST_TYPE_CAUCHY            802
#define VX_DIST_TYPE_CHI_SQUARE        803
#define VX_DIST_TYPE_EXPONENTIAL       804
#define VX_DIST_TYPE_F_DISTRIBUTION    805
#define VX_DIST_TYPE_GAMMA             806
#define VX_DIST_TYPE_GUMBEL            807
#define VX_DIST_TYPE_LAPLACE           808
#define VX_DIST_TYPE_LOGNORMAL         809
#define VX_DIST_TYPE_LOGISTIC          810
#define VX_DIST_TYPE_NORMAL            811
#define VX_DIST_TYPE_PARETO            812
#define VX_DIST_TYPE_STABLE_PARETIAN   813
#define VX_DIST_TYPE_STUDENTS_T        814
#define VX_DIST_TYPE_TRIANGULAR        815
#define VX_DIST_TYPE_UNIFORM           816
#define VX_DIST_TYPE_WEIBULL           817
#define VX_DIST_TYPE_WILCOXON          818
#define VX_DIST_TYPE_BETA_BINOMIAL     819
#define VX_DIST_TYPE_SYMMETRIC_STABLE  820

/* Evaluation kinds. */
#define VX_PDF     1 /* density, or probability of a discrete outcome */
#define VX_CDF     2 /* distribution function */
#define VX_CDFINV  3 /* inverse distribution function */
#define VX_PDFDIFF 4 /* first derivative of the density */

/* Variance-control methods of sample generation (3 = both). */
#define VX_MONTECARLO  0
#define VX_LATINSQUARE 1
#define VX_ANTITHETIC  2

/* Correlation types. */
#define VX_CORR_TARGET   -1
#define VX_CORR_PEARSON   0
#define VX_CORR_KENDALL   1
#define VX_CORR_SPEARMAN  2

/* Bits of VX_IPARAM_SAMP_NCM_METHOD: repairs of correlation matrices. */
#define VX_NCM_STD          1
#define VX_NCM_GA           2
#define VX_NCM_ALTP         4
#define VX_NCM_L2NORM_CONE  8
#define VX_NCM_L2NORM_NLP  16

/* Information items of a sampler (VXsampGetInfo): I int, D double. */
#define VX_IINFO_DIST_TYPE              13246
#define VX_IINFO_SAMP_SIZE              13247
#define VX_DINFO_SAMP_MEAN              13248
#define VX_DINFO_SAMP_STD               13249
#define VX_DINFO_SAMP_SKEWNESS          13250
#define VX_DINFO_SAMP_KURTOSIS          13251
#define VX_IINFO_DIST_NARG              13290
#define VX_IINFO_SAMP_VARCONTROL_METHOD 13291
#define VX_DINFO_SAMP_MEDIAN            13297
#define VX_DINFO_DIST_MEDIAN            13298

/* Correlation differences of VXsampGetCorrDiff: generated sample against
 * target, induced sample against target, generated against induced. */
#define VX_DINFO_SAMP_CORRDIFF_ST 13306
#define VX_DINFO_SAMP_CORRDIFF_CT 13307
#define VX_DINFO_SAMP_CORRDIFF_SC 13308

/* User distribution: kind 0 generates point args from the argument
 * samplers' points, kinds 1 to 4 evaluate at args[0]; 0 on success. */
typedef int (*VX_SAMP_USER_FUNC)(pVXsampler samp, int kind, double *args, int nargs,
                                 double *result, void *user_data);

/* Creates a sampler of the type in env (listed there); NULL and *err 2001
 * when memory runs out. */
VX_API pVXsampler VXsampCreate(pVXenv env, int type, int *err);
/* Deletes the sampler (not its generator or argument samplers) and empties
 * the pointer; 2015 when it is not listed in its environment. */
VX_API int VXsampDelete(pVXsampler *samp);
/* Self tests by name ("testgen", "bin2gray"); argv is a whole command line. */
VX_API int VXsampDoTest(const char *name, int argc, char **argv);
/* Parameters 0..4 in the order of the law's functions; 1e30 = not set. */
VX_API int VXsampSetDistrParam(pVXsampler samp, int i, double value);
VX_API int VXsampGetDistrParam(pVXsampler samp, int i, double *value);
VX_API int VXsampSetUserDistr(pVXsampler samp, VX_SAMP_USER_FUNC fn, void *user_data);
VX_API int VXsampEvalUserDistr(pVXsampler samp, int kind, double *args, int nargs,
                               double *result);
/* Adds an argument sampler of a user distribution (2387 when listed). */
VX_API int VXsampAddUserFuncArg(pVXsampler samp, pVXsampler arg);
VX_API int VXsampSetRG(pVXsampler samp, pVXrandGen rg);
VX_API int VXsampLoadPoints(pVXsampler samp, int n, const double *x);
/* Points and correlation-induced points: count and copy (either may be
 * NULL), or a pointer to the sampler's own array. */
VX_API int VXsampGetPoints(pVXsampler samp, int *n, double *dst);
VX_API int VXsampGetCIPoints(pVXsampler samp, int *n, double *dst);
VX_API int VXsampGetPointsPtr(pVXsampler samp, int *n, double **ptr);
VX_API int VXsampGetCIPointsPtr(pVXsampler samp, int *n, double **ptr);

/* Evaluates the sampler's distribution (kind VX_PDF ... VX_PDFDIFF) at x;
 * the LI form interpolates discrete laws between neighbouring integers. */
VX_API int VXsampEvalDistr(pVXsampler samp, int kind, double x, double *result);
VX_API int VXsampEvalDistrLI(pVXsampler samp, int kind, double x, double *result);
/* Discrete table of n probabilities (and outcome values, may be NULL);
 * n <= 0 takes the default size 5000; 2340 when the sum is not 1. */
VX_API int VXsampLoadDiscretePdfTable(pVXsampler samp, int n, const double *probs,
                                      const double *values);
VX_API int VXsampGetDiscretePdfTable(pVXsampler samp, int *n, double *probs, double *values);

/* Draws n points with the variance-control method from the attached,
 * seeded generator (2352 without one, 2366 unseeded). */
VX_API int VXsampGenerate(pVXsampler samp, int method, int n);

/* Correlation matrix of nDim samplers' points (iFlag 0) or induced points
 * (1) as lower-triangle triplets (row, column, coefficient). */
VX_API int VXsampGetCorrelationMatrix(pVXsampler *paSampler, int nDim, int iFlag,
                                      int nCorrType, int *pnQCnnz, int *paiQCcols1,
                                      int *paiQCcols2, double *padQCcoef);
/* Differences between the generated, induced and target correlations
 * (nDiffType VX_DINFO_SAMP_CORRDIFF_...); paSampler NULL takes the model's
 * stochastic parameters. */
VX_API int VXsampGetCorrDiff(pVXmodel pModel, pVXsampler *paSampler, int nDim, int nDiffType,
                             double *pdColSumMax, double *pdSqrtAbsSum, double *pdAbsMax);
/* Fills the induced points of every sampler with a permutation of its
 * points that carries the target correlation (nQCnnz triplets). */
VX_API int VXsampInduceCorrelation(pVXsampler *paSampler, int nDim, int nCorrType,
                                   int nQCnnz, const int *paiQCcols1, const int *paiQCcols2,
                                   const double *padQCcoef);
/* One information item of the sampler (int or double as the item says). */
VX_API int VXsampGetInfo(pVXsampler samp, int nQuery, void *pResult);

/* Weighted histogram of nSampSize values; *pnBins 0 only settles the bin
 * count. Output arrays hold *pnBins entries and may be NULL. */
VX_API int VXgetHistogram(pVXmodel pModel, int nSampSize, const double *padVals,
                          const double *padWeights, double dHistLow, double dHistHigh,
                          int *pnBins, int *panBinCounts, double *padBinProbs,
                          double *padBinLow, double *padBinHigh, double *padBinLeftEdge,
                          double *padBinRightEdge);

#endif /* VARNO_SAMPLING_H */

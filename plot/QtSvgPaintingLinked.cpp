/*
 * Hands out the painting linked into the program itself, by dereferencing what KyvoSvgPainting
 * returns.
 */
#include "plot/SvgPainting.h"

TSvgPainting& SvgPainting() { return *KyvoSvgPainting(); }

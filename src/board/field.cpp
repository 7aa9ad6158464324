#include "board/field.h"

Field::Field(int w, int h)
    : width(w),
      height(h),
      slots(w, h),
      teleport(w, h),
      generator(w, h),
      sugarDrop(w, h),
      chips(w, h),
      powerUps(w, h),
      blocks(w, h),
      jellies(w, h),
      weedGolds(w, h),
      wood(w, h),
      wallsH(w, h),
      wallsV(w, h),
      bodersH(w, h),
      bodersV(w, h) {}

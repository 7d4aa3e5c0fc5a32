// Faults of a recorded page as it would come out of the printer, found on its display list
// (platform/PageMetafile.h):
// - a line covered by a fill: a filled shape (fill, filled rectangle, polygon, ellipse or pie,
//   an opaque text background) recorded after a line, in another colour, over more than a dot
//   of the line's stroke between its ends, where no stroke recorded after the fill draws it
//   again. Texts over fills, clear brushes and fills that merely touch a line are no fault;
// - printed matter within a margin of the paper's edge (the printers' unprintable border);
// - text set smaller than a least size (fitted texts shrunk too far to be read).
// Sizes are in the page's dots unless the name says otherwise.
#pragma once

#include "platform/PageMetafile.h"

#include <string>
#include <vector>

struct TCoveredLine {
    int Line = 0, Fill = 0;  // indexes of the two operations in the page's list
    double Area = 0;         // the part of the stroke hidden, square dots
};

std::vector<TCoveredLine> Covered_Lines(const platform::PageMetafile& Page);

struct TNearEdge {
    int Op = 0;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;  // what the operation draws, mm
};

std::vector<TNearEdge> Near_Edge(const platform::PageMetafile& Page, double MarginMm);

// Indexes of the texts whose size is below MinPoints.
std::vector<int> Small_Texts(const platform::PageMetafile& Page, double MinPoints);

// The faults of one page in words, one a line (empty when there is none): each names the
// operations by their dump lines.
std::string Describe_SheetFaults(const platform::PageMetafile& Page, double MarginMm, double MinPoints);

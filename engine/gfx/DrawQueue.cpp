#include "engine/gfx/DrawQueue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <utility>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/PictureCoverage.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/TraceRecorder.h"

namespace Engine::DrawQueue {

namespace {

// The target is judged in square cells of CELL pixels: a cell is left out of a draw when every
// pixel of it is hidden by later draws, or when the draw's texels over it are all transparent.
constexpr int CELL = 16;
// A picture is cut only within this many cells across and down; the bands it is cut into are
// chosen among at most MAX_GROUPS groups of rows.
constexpr int MAX_CUT_CELLS = 256;
constexpr int MAX_ROWS = 256;
constexpr int MAX_GROUPS = 32;

struct IntBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels [x0, x1) × [y0, y1), SDL's top-left space
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// A draw that is one axis-aligned rectangle of one colour, its texture coordinates an affine map of
// its position: such a draw can be cut into smaller rectangles that draw the same pixels.
struct QuadShape {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // SDL's top-left space
    SDL_FPoint uv0{};                      // at (x0, y0)
    SDL_FPoint uvPerX{}, uvPerY{};         // change per pixel along x and along y
    SDL_Color color{};
    SDL_FPoint UvAt(float x, float y) const {
        return {uv0.x + uvPerX.x * (x - x0) + uvPerY.x * (y - y0), uv0.y + uvPerX.y * (x - x0) + uvPerY.y * (y - y0)};
    }
};

struct Entry {
    HeldDraw draw;
    bool isClear = false;
    Color clearColor;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // no indices: every three vertices make one triangle
    bool hasShape = false;
    QuadShape shape;
    IntBox box;    // every pixel it may touch, inside target and clip
    IntBox solid;  // the pixels whose centres it covers, inside target and clip (when it has a shape)
    enum class Fate { Whole, Pieces, Bands, Nothing } fate = Fate::Whole;
    int firstPiece = 0, pieceCount = 0;
};

// Everything that decides, cell by cell, where an entry changes no pixel and where it hides what is
// under it: the same key, the same answers.
struct JudgeKey {
    std::array<std::uint32_t, 26> words{};
    bool operator==(const JudgeKey&) const = default;
};

struct JudgeKeyHash {
    std::size_t operator()(const JudgeKey& k) const {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (std::uint32_t w : k.words) h = (h ^ w) * 0x100000001b3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// What was judged of one key: per cell of its box, whether it draws nothing there and whether it
// hides what is under it there; and the last cut made of it, with the cells it was made for.
struct Judged {
    enum : std::uint8_t { NOTHING = 1, REPLACED = 2 };
    std::vector<std::uint8_t> cells;
    bool hides = false;  // some cell is REPLACED
    bool cutKnown = false;
    std::vector<std::uint8_t> cutNeeded;
    Entry::Fate cutFate = Entry::Fate::Whole;
    std::vector<IntBox> cutPieces;
    std::uint64_t lastUsed = 0;
};

struct QueueState {
    std::vector<Entry> entries;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<IntBox> pieces;                              // in cells
    std::vector<std::uint8_t> hidden;                        // per cell of the target, while judging back to front
    std::vector<std::uint8_t> needed;                        // per cell of one entry's box
    std::vector<std::pair<int, int>> columnTiles, rowTiles;  // an unturned entry's tiles per column and row
    std::vector<SDL_Vertex> pieceVertices;
    std::vector<int> pieceIndices;
    // Most of a frame is drawn as it was the frame before: what its cells were judged to be is kept
    // for the keys judged in the last KEEP_JUDGED sends.
    std::unordered_map<JudgeKey, Judged, JudgeKeyHash> judged;
    std::uint64_t sends = 0;
};

constexpr std::uint64_t KEEP_JUDGED = 60;

QueueState& State() {
    static QueueState state;
    return state;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The rectangle and texture mapping of four vertices forming one axis-aligned rectangle.
bool ShapeOf(const SDL_Vertex* v, int count, const int* indices, int indexCount, QuadShape& shape) {
    if (count != 4 || !indices || indexCount != 6) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    const SDL_Vertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = v[i].position;
        if (p.x == x0 && p.y == y0)
            a = &v[i];
        else if (p.x == x1 && p.y == y0)
            b = &v[i];
        else if (p.x == x0 && p.y == y1)
            c = &v[i];
        else if (p.x == x1 && p.y == y1)
            d = &v[i];
    }
    if (!a || !b || !c || !d) return false;
    if (!SameColor(a->color, b->color) || !SameColor(a->color, c->color) || !SameColor(a->color, d->color))
        return false;
    if (x1 <= x0 || y1 <= y0) return false;
    const float w = x1 - x0, h = y1 - y0;
    shape = {x0,
             y0,
             x1,
             y1,
             a->tex_coord,
             {(b->tex_coord.x - a->tex_coord.x) / w, (b->tex_coord.y - a->tex_coord.y) / w},
             {(c->tex_coord.x - a->tex_coord.x) / h, (c->tex_coord.y - a->tex_coord.y) / h},
             a->color};
    const SDL_FPoint far = shape.UvAt(x1, y1);
    if (std::fabs(far.x - d->tex_coord.x) > 1e-5f || std::fabs(far.y - d->tex_coord.y) > 1e-5f) return false;
    // Two different triangles of its corners that share a diagonal are its two halves.
    const int bit[4] = {1 << static_cast<int>(a - v), 1 << static_cast<int>(b - v), 1 << static_cast<int>(c - v),
                        1 << static_cast<int>(d - v)};
    int masks[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        if (indices[i] < 0 || indices[i] > 3) return false;
        masks[i / 3] |= 1 << indices[i];
    }
    const int shared = masks[0] & masks[1];
    return std::popcount(static_cast<unsigned>(masks[0])) == 3 && std::popcount(static_cast<unsigned>(masks[1])) == 3 &&
           masks[0] != masks[1] && (shared == (bit[0] | bit[3]) || shared == (bit[1] | bit[2]));
}

IntBox Intersect(IntBox a, const IntBox& b) {
    a.x0 = std::max(a.x0, b.x0);
    a.y0 = std::max(a.y0, b.y0);
    a.x1 = std::min(a.x1, b.x1);
    a.y1 = std::min(a.y1, b.y1);
    return a;
}

// The target, cut by the clip.
IntBox Bounds(const std::optional<Rect>& clip) {
    IntBox bounds{0, 0, Device::TargetWidth(), Device::TargetHeight()};
    if (clip) {
        const SDL_Rect c = Device::SdlClipRect(*clip);
        bounds = Intersect(bounds, {c.x, c.y, c.x + c.w, c.y + c.h});
    }
    return bounds;
}

// Texels a piece of the shape samples: its rectangle mapped into the picture, widened by one texel
// for the neighbours bilinear filtering blends in.
void TexelsUnder(const Entry& e, float x0, float y0, float x1, float y1, float out[4]) {
    const QuadShape& s = e.shape;
    const SDL_FPoint corners[4] = {s.UvAt(x0, y0), s.UvAt(x1, y0), s.UvAt(x0, y1), s.UvAt(x1, y1)};
    float u0 = corners[0].x, u1 = u0, v0 = corners[0].y, v1 = v0;
    for (const SDL_FPoint& p : corners) {
        u0 = std::min(u0, p.x);
        u1 = std::max(u1, p.x);
        v0 = std::min(v0, p.y);
        v1 = std::max(v1, p.y);
    }
    const float tw = static_cast<float>(e.draw.textureWidth), th = static_cast<float>(e.draw.textureHeight);
    out[0] = u0 * tw - 1;
    out[1] = v0 * th - 1;
    out[2] = u1 * tw + 1;
    out[3] = v1 * th + 1;
}

// The part of cell (col, row) inside the shape, in SDL's space; false when they do not meet.
bool CellInShape(const Entry& e, int col, int row, float& x0, float& y0, float& x1, float& y1) {
    x0 = std::max(e.shape.x0, static_cast<float>(col * CELL));
    y0 = std::max(e.shape.y0, static_cast<float>(row * CELL));
    x1 = std::min(e.shape.x1, static_cast<float>((col + 1) * CELL));
    y1 = std::min(e.shape.y1, static_cast<float>((row + 1) * CELL));
    return x1 > x0 && y1 > y0;
}

bool CellIsNothing(const Entry& e, int col, int row) {
    if (!e.draw.clearIsNothing || !e.draw.coverage || !e.hasShape) return false;
    float x0, y0, x1, y1;
    if (!CellInShape(e, col, row, x0, y0, x1, y1)) return true;
    if (!e.draw.coverage->AnyClear()) return false;
    float t[4];
    TexelsUnder(e, x0, y0, x1, y1, t);
    return e.draw.coverage->AllClear(t[0], t[1], t[2], t[3]);
}

// A picture drawn without a turn whose clear parts may be left out: its texture coordinates across
// depend on x alone and down on y alone.
bool Unturned(const Entry& e) {
    return e.draw.clearIsNothing && e.draw.coverage && e.hasShape && e.draw.coverage->AnyClear() &&
           e.shape.uvPerX.y == 0 && e.shape.uvPerY.x == 0;
}

// For an unturned entry, the coverage tiles under each column [c0, c1) and each row [r0, r1) of
// cells, as CellIsNothing finds them for one cell ({-1, -1}: the column or row misses the shape).
void SpansOf(const Entry& e, int c0, int c1, int r0, int r1, std::vector<std::pair<int, int>>& columns,
             std::vector<std::pair<int, int>>& rows) {
    const QuadShape& s = e.shape;
    const PictureCoverage& coverage = *e.draw.coverage;
    const float tw = static_cast<float>(e.draw.textureWidth), th = static_cast<float>(e.draw.textureHeight);
    columns.resize(static_cast<std::size_t>(c1 - c0));
    for (int c = c0; c < c1; ++c) {
        const float x0 = std::max(s.x0, static_cast<float>(c * CELL));
        const float x1 = std::min(s.x1, static_cast<float>((c + 1) * CELL));
        if (!(x1 > x0)) {
            columns[c - c0] = {-1, -1};
            continue;
        }
        const float ua = s.UvAt(x0, s.y0).x, ub = s.UvAt(x1, s.y0).x;
        columns[c - c0] = coverage.TilesAcross(std::min(ua, ub) * tw - 1, std::max(ua, ub) * tw + 1);
    }
    rows.resize(static_cast<std::size_t>(r1 - r0));
    for (int r = r0; r < r1; ++r) {
        const float y0 = std::max(s.y0, static_cast<float>(r * CELL));
        const float y1 = std::min(s.y1, static_cast<float>((r + 1) * CELL));
        if (!(y1 > y0)) {
            rows[r - r0] = {-1, -1};
            continue;
        }
        const float va = s.UvAt(s.x0, y0).y, vb = s.UvAt(s.x0, y1).y;
        rows[r - r0] = coverage.TilesDown(std::min(va, vb) * th - 1, std::max(va, vb) * th + 1);
    }
}

// For an unturned entry drawn over where opaque, the coverage tiles under each column and row of
// whole cells (inside the target), as CellIsReplaced finds them for one cell ({-1, -1}: that column
// or row of cells is not wholly inside the pixels the entry covers).
void OpaqueSpansOf(const Entry& e, int c0, int c1, int r0, int r1, int width, int height,
                   std::vector<std::pair<int, int>>& columns, std::vector<std::pair<int, int>>& rows) {
    const QuadShape& s = e.shape;
    const PictureCoverage& coverage = *e.draw.coverage;
    const float tw = static_cast<float>(e.draw.textureWidth), th = static_cast<float>(e.draw.textureHeight);
    columns.resize(static_cast<std::size_t>(c1 - c0));
    for (int c = c0; c < c1; ++c) {
        const int x0 = std::max(c * CELL, 0), x1 = std::min((c + 1) * CELL, width);
        if (x1 <= x0 || x0 < e.solid.x0 || x1 > e.solid.x1) {
            columns[c - c0] = {-1, -1};
            continue;
        }
        const float ua = s.UvAt(static_cast<float>(x0), s.y0).x, ub = s.UvAt(static_cast<float>(x1), s.y0).x;
        columns[c - c0] = coverage.TilesAcross(std::min(ua, ub) * tw - 1, std::max(ua, ub) * tw + 1);
    }
    rows.resize(static_cast<std::size_t>(r1 - r0));
    for (int r = r0; r < r1; ++r) {
        const int y0 = std::max(r * CELL, 0), y1 = std::min((r + 1) * CELL, height);
        if (y1 <= y0 || y0 < e.solid.y0 || y1 > e.solid.y1) {
            rows[r - r0] = {-1, -1};
            continue;
        }
        const float va = s.UvAt(s.x0, static_cast<float>(y0)).y, vb = s.UvAt(s.x0, static_cast<float>(y1)).y;
        rows[r - r0] = coverage.TilesDown(std::min(va, vb) * th - 1, std::max(va, vb) * th + 1);
    }
}

// Whether the entry leaves every pixel of the cell (inside the target) its own.
bool CellIsReplaced(const Entry& e, int col, int row, int width, int height) {
    const IntBox cell = Intersect({col * CELL, row * CELL, (col + 1) * CELL, (row + 1) * CELL}, {0, 0, width, height});
    const IntBox inside = Intersect(cell, e.solid);
    if (inside.x0 != cell.x0 || inside.y0 != cell.y0 || inside.x1 != cell.x1 || inside.y1 != cell.y1) return false;
    if (e.draw.replaces) return true;
    if (!e.draw.replacesWhereOpaque || !e.draw.coverage || !e.hasShape) return false;
    if (e.draw.coverage->AllSolid()) return true;
    float t[4];
    TexelsUnder(e, static_cast<float>(cell.x0), static_cast<float>(cell.y0), static_cast<float>(cell.x1),
                static_cast<float>(cell.y1), t);
    return e.draw.coverage->AllOpaque(t[0], t[1], t[2], t[3]);
}

// A solid colour is the same colour however it is cut: the needed cells as few rectangles, runs
// along each row grown downwards while the next row has the same run, all drawn in one batch.
void CutColour(QueueState& q, Entry& e, int c0, int r0, int c1, int r1) {
    const int bw = c1 - c0;
    e.fate = Entry::Fate::Pieces;
    for (int r = r0; r < r1; ++r) {
        std::uint8_t* row = &q.needed[static_cast<std::size_t>(r - r0) * bw];
        for (int c = 0; c < bw;) {
            if (row[c] != 1) {
                ++c;
                continue;
            }
            int end = c;
            while (end < bw && row[end] == 1) ++end;
            int bottom = r + 1;
            for (; bottom < r1; ++bottom) {
                const std::uint8_t* next = &q.needed[static_cast<std::size_t>(bottom - r0) * bw];
                if ((c > 0 && next[c - 1] == 1) || (end < bw && next[end] == 1)) break;
                if (!std::all_of(next + c, next + end, [](std::uint8_t n) { return n == 1; })) break;
            }
            for (int k = r; k < bottom; ++k)
                std::fill_n(&q.needed[static_cast<std::size_t>(k - r0) * bw + c], end - c, std::uint8_t{2});
            q.pieces.push_back({c0 + c, r, c0 + end, bottom});
            c = end;
        }
    }
}

// Columns of one band, as runs [from, to) of cells.
struct Runs {
    int count = 0;
    std::array<std::pair<int, int>, 4> run{};
    int Width() const {
        int w = 0;
        for (int i = 0; i < count; ++i) w += run[i].second - run[i].first;
        return w;
    }
};

// The needed columns of a band: gaps narrower than two cells are bridged, and the narrowest gaps
// go until at most four runs are left.
Runs RunsOf(const std::bitset<MAX_CUT_CELLS>& columns, int width) {
    std::array<std::pair<int, int>, MAX_CUT_CELLS / 2 + 1> found;
    int n = 0;
    for (int c = 0; c < width;) {
        if (!columns[c]) {
            ++c;
            continue;
        }
        int end = c;
        while (end < width && columns[end]) ++end;
        if (n > 0 && c - found[n - 1].second < 2)
            found[n - 1].second = end;
        else
            found[n++] = {c, end};
        c = end;
    }
    while (n > 4) {
        int narrowest = 1;
        for (int i = 2; i < n; ++i)
            if (found[i].first - found[i - 1].second < found[narrowest].first - found[narrowest - 1].second)
                narrowest = i;
        found[narrowest - 1].second = found[narrowest].second;
        std::copy(found.begin() + narrowest + 1, found.begin() + n, found.begin() + narrowest);
        --n;
    }
    Runs runs;
    runs.count = n;
    std::copy(found.begin(), found.begin() + n, runs.run.begin());
    return runs;
}

// A picture cut into new triangles would sample at slightly different places (the texture
// coordinates are interpolated from other corners), so it is cut by the clip instead: the same
// triangles drawn once per piece, each clipped to it. The pieces are bands of rows, each cut into
// runs of columns; every piece costs a batch, worth PIECE_COST pixels, so a cut is only made where
// it saves more than that.
void CutByClip(QueueState& q, Entry& e, int c0, int r0, int c1, int r1) {
    constexpr int MAX_BANDS = 4;
    constexpr std::int64_t PIECE_COST = 32768 / (CELL * CELL);  // in cells
    const int bw = c1 - c0, rows = r1 - r0;
    e.fate = Entry::Fate::Whole;
    if (bw > MAX_CUT_CELLS) return;
    // Consecutive rows needing the same columns make one group; bands start and end between groups.
    struct Group {
        int from, to;
        std::bitset<MAX_CUT_CELLS> columns;
    };
    std::array<Group, MAX_ROWS> groups;
    int g = 0;
    for (int r = 0; r < rows; ++r) {
        std::bitset<MAX_CUT_CELLS> columns;
        const std::uint8_t* row = &q.needed[static_cast<std::size_t>(r) * bw];
        for (int c = 0; c < bw; ++c)
            if (row[c]) columns.set(c);
        if (g > 0 && groups[g - 1].columns == columns) {
            groups[g - 1].to = r + 1;
            continue;
        }
        if (g == MAX_ROWS) return;
        groups[g++] = {r, r + 1, columns};
    }
    // Too many to weigh every band: neighbours are paired until few enough are left.
    while (g > MAX_GROUPS) {
        int n = 0;
        for (int i = 0; i < g; i += 2, ++n) {
            groups[n] = groups[i];
            if (i + 1 < g) {
                groups[n].to = groups[i + 1].to;
                groups[n].columns |= groups[i + 1].columns;
            }
        }
        g = n;
    }
    // best[k][j]: the least cost of k bands covering every needed cell of groups [0, j).
    constexpr std::int64_t NONE = INT64_MAX / 4;
    std::array<std::array<std::int64_t, MAX_GROUPS + 1>, MAX_BANDS + 1> best;
    std::array<std::array<int, MAX_GROUPS + 1>, MAX_BANDS + 1> from;  // the last band's first group; -1: none
    for (auto& b : best) b.fill(NONE);
    best[0][0] = 0;
    for (int j = 1; j <= g && groups[j - 1].columns.none(); ++j) best[0][j] = 0;
    // What one band over groups [i, j) costs does not depend on how many bands come before it.
    std::array<std::array<std::int64_t, MAX_GROUPS + 1>, MAX_GROUPS> bandCost;
    for (int j = 1; j <= g; ++j) {
        std::bitset<MAX_CUT_CELLS> columns;
        for (int i = j - 1; i >= 0; --i) {
            columns |= groups[i].columns;
            if (columns.none()) {
                bandCost[i][j] = NONE;
                continue;
            }
            const Runs runs = RunsOf(columns, bw);
            bandCost[i][j] =
                static_cast<std::int64_t>(groups[j - 1].to - groups[i].from) * runs.Width() + PIECE_COST * runs.count;
        }
    }
    for (int k = 1; k <= MAX_BANDS; ++k)
        for (int j = 1; j <= g; ++j) {
            if (groups[j - 1].columns.none() && best[k][j - 1] < best[k][j]) {
                best[k][j] = best[k][j - 1];
                from[k][j] = -1;
            }
            for (int i = j - 1; i >= 0; --i) {
                if (bandCost[i][j] >= NONE || best[k - 1][i] >= NONE) continue;
                const std::int64_t cost = best[k - 1][i] + bandCost[i][j];
                if (cost < best[k][j]) {
                    best[k][j] = cost;
                    from[k][j] = i;
                }
            }
        }
    int bands = 1;
    for (int k = 2; k <= MAX_BANDS; ++k)
        if (best[k][g] < best[bands][g]) bands = k;
    if (best[bands][g] + PIECE_COST >= static_cast<std::int64_t>(bw) * rows) return;  // not worth a cut
    e.fate = Entry::Fate::Bands;
    for (int k = bands, j = g; k > 0 && j > 0;) {
        const int i = from[k][j];
        if (i < 0) {
            --j;
            continue;
        }
        std::bitset<MAX_CUT_CELLS> columns;
        for (int m = i; m < j; ++m) columns |= groups[m].columns;
        const Runs runs = RunsOf(columns, bw);
        for (int n = 0; n < runs.count; ++n)
            q.pieces.push_back(
                {c0 + runs.run[n].first, r0 + groups[i].from, c0 + runs.run[n].second, r0 + groups[j - 1].to});
        j = i;
        --k;
    }
}

JudgeKey KeyOf(const Entry& e, int width, int height) {
    JudgeKey k;
    std::size_t n = 0;
    const auto put = [&](auto value) { k.words[n++] = static_cast<std::uint32_t>(value); };
    const auto putFloat = [&](float value) { k.words[n++] = std::bit_cast<std::uint32_t>(value); };
    for (const IntBox& b : {e.box, e.solid}) put(b.x0), put(b.y0), put(b.x1), put(b.y1);
    const QuadShape& s = e.shape;
    for (float f : {s.x0, s.y0, s.x1, s.y1, s.uv0.x, s.uv0.y, s.uvPerX.x, s.uvPerX.y, s.uvPerY.x, s.uvPerY.y})
        putFloat(f);
    const std::uint64_t stamp = e.draw.coverage ? e.draw.coverage->stamp() : 0;
    put(stamp & 0xffffffffu), put(stamp >> 32);
    put(e.draw.textureWidth), put(e.draw.textureHeight), put(width), put(height);
    put(int{e.hasShape} | int{e.isClear} << 1 | int{e.draw.replaces} << 2 | int{e.draw.replacesWhereOpaque} << 3 |
        int{e.draw.clearIsNothing} << 4 | int{e.draw.native != nullptr} << 5 | int{e.draw.coverage != nullptr} << 6);
    return k;
}

// Where the entry draws nothing and where it hides what is under it, cell by cell of its box
// [c0, c1) × [r0, r1); neither depends on the other draws.
void JudgeCells(QueueState& q, const Entry& e, int c0, int r0, int c1, int r1, int width, int height, Judged& out) {
    const int bw = c1 - c0;
    out.cells.assign(static_cast<std::size_t>(bw) * (r1 - r0), 0);
    const auto at = [&](int c, int r) -> std::uint8_t& {
        return out.cells[static_cast<std::size_t>(r - r0) * bw + c - c0];
    };
    if (Unturned(e)) {
        // The same answers as CellIsNothing, with the tiles under each column and each row found
        // once: a full-screen picture has eight thousand cells.
        SpansOf(e, c0, c1, r0, r1, q.columnTiles, q.rowTiles);
        const PictureCoverage& coverage = *e.draw.coverage;
        for (int r = r0; r < r1; ++r) {
            const auto [tr0, tr1] = q.rowTiles[r - r0];
            for (int c = c0; c < c1; ++c) {
                const auto [tc0, tc1] = q.columnTiles[c - c0];
                if (tc0 < 0 || tr0 < 0 || coverage.AllClearTiles(tc0, tr0, tc1, tr1)) at(c, r) = Judged::NOTHING;
            }
        }
    } else if (e.draw.clearIsNothing && e.draw.coverage && e.hasShape) {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                if (CellIsNothing(e, c, r)) at(c, r) = Judged::NOTHING;
    }
    out.hides = false;
    if (!e.draw.replaces && e.draw.replacesWhereOpaque && e.draw.coverage && e.hasShape &&
        !e.draw.coverage->AllSolid() && e.shape.uvPerX.y == 0 && e.shape.uvPerY.x == 0) {
        // CellIsReplaced's answers, the tiles under each column and row found once.
        OpaqueSpansOf(e, c0, c1, r0, r1, width, height, q.columnTiles, q.rowTiles);
        const PictureCoverage& coverage = *e.draw.coverage;
        for (int r = r0; r < r1; ++r) {
            const auto [tr0, tr1] = q.rowTiles[r - r0];
            if (tr0 < 0) continue;
            for (int c = c0; c < c1; ++c) {
                const auto [tc0, tc1] = q.columnTiles[c - c0];
                if (tc0 >= 0 && coverage.AllOpaqueTiles(tc0, tr0, tc1, tr1)) {
                    at(c, r) |= Judged::REPLACED;
                    out.hides = true;
                }
            }
        }
    } else if (e.draw.replaces || e.draw.replacesWhereOpaque) {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                if (CellIsReplaced(e, c, r, width, height)) {
                    at(c, r) |= Judged::REPLACED;
                    out.hides = true;
                }
    }
}

// The cells of a row still needed (1) among `count`: neither hidden by a later draw nor where the
// entry draws nothing. Eight cells a step: hidden cells are 0 or 1 and NOTHING is the low bit.
int NeededRow(const std::uint8_t* hidden, const std::uint8_t* own, std::uint8_t* needed, int count) {
    static_assert(Judged::NOTHING == 1 && Judged::REPLACED == 2);
    constexpr std::uint64_t ONES = 0x0101010101010101ull;
    int total = 0, c = 0;
    for (; c + 8 <= count; c += 8) {
        std::uint64_t h, o;
        std::memcpy(&h, hidden + c, 8);
        std::memcpy(&o, own + c, 8);
        const std::uint64_t need = ~(h | o) & ONES;
        std::memcpy(needed + c, &need, 8);
        total += static_cast<int>((need * ONES) >> 56);  // the sum of the eight bytes
    }
    for (; c < count; ++c) {
        needed[c] = ((hidden[c] | own[c]) & 1) ^ 1;
        total += needed[c];
    }
    return total;
}

// Marks hidden the cells of a row the entry hides.
void HideRow(std::uint8_t* hidden, const std::uint8_t* own, int count) {
    constexpr std::uint64_t ONES = 0x0101010101010101ull;
    int c = 0;
    for (; c + 8 <= count; c += 8) {
        std::uint64_t h, o;
        std::memcpy(&h, hidden + c, 8);
        std::memcpy(&o, own + c, 8);
        h |= (o >> 1) & ONES;
        std::memcpy(hidden + c, &h, 8);
    }
    for (; c < count; ++c) hidden[c] |= (own[c] >> 1) & 1;
}

// Back to front: what later draws hide, and what draws nothing, is left out of each entry. What
// each entry's own cells are is kept between frames under its key, and so is its cut, which is
// made again only when the cells later draws leave needed differ from the last time.
void Judge(QueueState& q) {
    const int width = Device::TargetWidth(), height = Device::TargetHeight();
    const int cols = (width + CELL - 1) / CELL, rows = (height + CELL - 1) / CELL;
    const std::uint64_t send = ++q.sends;
    q.hidden.assign(static_cast<std::size_t>(cols) * rows, 0);
    q.pieces.clear();
    for (auto it = q.entries.rbegin(); it != q.entries.rend(); ++it) {
        Entry& e = *it;
        const int c0 = e.box.x0 / CELL, r0 = e.box.y0 / CELL;
        const int c1 = (e.box.x1 + CELL - 1) / CELL, r1 = (e.box.y1 + CELL - 1) / CELL;
        const int bw = c1 - c0;
        const auto [found, isNew] = q.judged.try_emplace(KeyOf(e, width, height));
        Judged& judged = found->second;
        if (isNew) JudgeCells(q, e, c0, r0, c1, r1, width, height, judged);
        judged.lastUsed = send;
        q.needed.resize(static_cast<std::size_t>(bw) * (r1 - r0));
        int neededCount = 0;
        for (int r = r0; r < r1; ++r)
            neededCount += NeededRow(&q.hidden[static_cast<std::size_t>(r) * cols + c0],
                                     &judged.cells[static_cast<std::size_t>(r - r0) * bw],
                                     &q.needed[static_cast<std::size_t>(r - r0) * bw], bw);
        const int all = bw * (r1 - r0);
        if (neededCount == 0) {
            e.fate = Entry::Fate::Nothing;
            continue;
        }
        e.firstPiece = static_cast<int>(q.pieces.size());
        if (neededCount == all) {
            e.fate = Entry::Fate::Whole;
        } else if (judged.cutKnown && judged.cutNeeded == q.needed) {
            e.fate = judged.cutFate;
            q.pieces.insert(q.pieces.end(), judged.cutPieces.begin(), judged.cutPieces.end());
        } else {
            judged.cutNeeded = q.needed;
            if (e.hasShape && !e.draw.native)
                CutColour(q, e, c0, r0, c1, r1);
            else
                CutByClip(q, e, c0, r0, c1, r1);
            judged.cutKnown = true;
            judged.cutFate = e.fate;
            judged.cutPieces.assign(q.pieces.begin() + e.firstPiece, q.pieces.end());
        }
        e.pieceCount = static_cast<int>(q.pieces.size()) - e.firstPiece;
        if (judged.hides)
            for (int r = r0; r < r1; ++r)
                HideRow(&q.hidden[static_cast<std::size_t>(r) * cols + c0],
                        &judged.cells[static_cast<std::size_t>(r - r0) * bw], bw);
    }
    // Keys not drawn for a while (a moving picture leaves one behind every frame) are let go.
    if (send % 32 == 0)
        std::erase_if(q.judged, [send](const auto& kv) { return send - kv.second.lastUsed > KEEP_JUDGED; });
}

void SetUp(const HeldDraw& d) {
    SDL_Renderer* renderer = Device::Renderer();
    if (d.handle && d.sampling >= 0) Device::UseSampling(d.handle, static_cast<SDL_ScaleMode>(d.sampling));
    if (d.native)
        SDL_SetTextureBlendMode(d.native, d.blend);
    else
        SDL_SetRenderDrawBlendMode(renderer, d.blend);
    Device::ApplyClip(d.clip);
}

void SendGeometry(SDL_Texture* native, SDL_BlendMode blend, const SDL_Vertex* v, int count, const int* indices,
                  int indexCount) {
    SDL_RenderGeometry(Device::Renderer(), native, v, count, indices, indexCount);
    Trace::Geometry(native, blend, v, count, indices, indexCount);
    Device::CountCall(native, v, count, indices, indexCount);
}

void SendClear(Color color) {
    SDL_Renderer* renderer = Device::Renderer();
    const Rgba8 b = Rgba8::FromColor(color);
    SDL_SetRenderDrawColor(renderer, b.r, b.g, b.b, 255);
    SDL_RenderClear(renderer);
    Trace::Clear({b.r, b.g, b.b, 255});
    Device::CountClear();
}

void SendPieces(QueueState& q, const Entry& e) {
    q.pieceVertices.clear();
    q.pieceIndices.clear();
    for (int i = 0; i < e.pieceCount; ++i) {
        const IntBox& p = q.pieces[static_cast<std::size_t>(e.firstPiece + i)];
        const float x0 = std::max(e.shape.x0, static_cast<float>(p.x0 * CELL));
        const float y0 = std::max(e.shape.y0, static_cast<float>(p.y0 * CELL));
        const float x1 = std::min(e.shape.x1, static_cast<float>(p.x1 * CELL));
        const float y1 = std::min(e.shape.y1, static_cast<float>(p.y1 * CELL));
        if (x1 <= x0 || y1 <= y0) continue;
        const int base = static_cast<int>(q.pieceVertices.size());
        for (const SDL_FPoint corner : {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1}})
            q.pieceVertices.push_back({corner, e.shape.color, e.shape.UvAt(corner.x, corner.y)});
        for (int k : {0, 1, 2, 0, 2, 3}) q.pieceIndices.push_back(base + k);
    }
    if (q.pieceVertices.empty()) return;
    SendGeometry(e.draw.native, e.draw.blend, q.pieceVertices.data(), static_cast<int>(q.pieceVertices.size()),
                 q.pieceIndices.data(), static_cast<int>(q.pieceIndices.size()));
}

void SendBands(const QueueState& q, const Entry& e) {
    const int height = Device::TargetHeight();
    const SDL_Vertex* v = q.vertices.data() + e.firstVertex;
    const int* indices = e.indexCount ? q.indices.data() + e.firstIndex : nullptr;
    for (int i = e.pieceCount - 1; i >= 0; --i) {  // made bottom band first, top to bottom on screen
        const IntBox cells = q.pieces[static_cast<std::size_t>(e.firstPiece + i)];
        const IntBox p = Intersect({cells.x0 * CELL, cells.y0 * CELL, cells.x1 * CELL, cells.y1 * CELL}, e.box);
        if (p.Empty()) continue;
        // The box lies inside the draw's own clip already; the clip is in bottom-left space.
        Device::ApplyClip(Rect{static_cast<float>(p.x0), static_cast<float>(height - p.y1),
                               static_cast<float>(p.x1 - p.x0), static_cast<float>(p.y1 - p.y0)});
        SendGeometry(e.draw.native, e.draw.blend, v, e.vertexCount, indices, e.indexCount);
    }
}

}  // namespace

void Add(const HeldDraw& draw, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    auto& q = State();
    Entry e;
    e.draw = draw;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    const IntBox bounds = Bounds(draw.clip);
    e.box = Intersect({static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                       static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))},
                      bounds);
    if (e.box.Empty()) return;  // nothing of it is inside the target and its clip
    e.hasShape = ShapeOf(vertices, count, indices, indexCount, e.shape);
    if (e.hasShape) {
        // Pixels whose centres lie strictly inside the rectangle: drawn whichever way its edges round.
        e.solid = Intersect(
            {static_cast<int>(std::floor(e.shape.x0 - 0.5f)) + 1, static_cast<int>(std::floor(e.shape.y0 - 0.5f)) + 1,
             static_cast<int>(std::ceil(e.shape.x1 - 0.5f)), static_cast<int>(std::ceil(e.shape.y1 - 0.5f))},
            bounds);
    } else {
        e.draw.replaces = e.draw.replacesWhereOpaque = false;  // its exact edge is not known here
    }
    e.firstVertex = static_cast<int>(q.vertices.size());
    e.vertexCount = count;
    q.vertices.insert(q.vertices.end(), vertices, vertices + count);
    e.firstIndex = static_cast<int>(q.indices.size());
    e.indexCount = indices ? indexCount : 0;
    if (indices) q.indices.insert(q.indices.end(), indices, indices + indexCount);
    q.entries.push_back(std::move(e));
}

void AddClear(Color color) {
    auto& q = State();
    Entry e;
    e.isClear = true;
    e.clearColor = color;
    e.draw.native = nullptr;
    e.draw.blend = SDL_BLENDMODE_NONE;
    e.draw.replaces = true;
    const int w = Device::TargetWidth(), h = Device::TargetHeight();
    e.box = e.solid = {0, 0, w, h};
    if (e.box.Empty()) return;
    const Rgba8 b = Rgba8::FromColor(color);
    e.hasShape = true;
    e.shape = {0, 0, static_cast<float>(w), static_cast<float>(h), {}, {}, {}, SDL_Color{b.r, b.g, b.b, 255}};
    q.entries.push_back(std::move(e));
}

void Emit() {
    auto& q = State();
    if (q.entries.empty()) return;
    if (!Device::Renderer()) {
        Forget();
        return;
    }
    Judge(q);
    for (const Entry& e : q.entries) {
        if (e.fate == Entry::Fate::Nothing) continue;
        if (e.isClear && e.fate == Entry::Fate::Whole) {
            SendClear(e.clearColor);
            continue;
        }
        SetUp(e.draw);
        if (e.fate == Entry::Fate::Pieces) {
            SendPieces(q, e);
            continue;
        }
        if (e.fate == Entry::Fate::Bands) {
            SendBands(q, e);
            continue;
        }
        SendGeometry(e.draw.native, e.draw.blend, q.vertices.data() + e.firstVertex, e.vertexCount,
                     e.indexCount ? q.indices.data() + e.firstIndex : nullptr, e.indexCount);
    }
    Forget();
}

void EmitIfUsing(SDL_Texture* texture) {
    if (!texture) return;
    for (const Entry& e : State().entries)
        if (e.draw.native == texture) {
            Emit();
            return;
        }
}

void Forget() {
    auto& q = State();
    q.entries.clear();
    q.vertices.clear();
    q.indices.clear();
}

}  // namespace Engine::DrawQueue

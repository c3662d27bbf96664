#include "sweep/grid_scan.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace {
// a worker's piece: large enough that waking the calling thread for it is rare (each wake costs
// the workers a few per cent on a small machine), small enough to keep the order moving
constexpr qint64 chunk_points = 4096;
// a worker hands on what it has scored at least this often, so long points arrive one by one
constexpr auto hand_on_every = std::chrono::milliseconds(20);
// and reads the clock after this many days of the model (well under a millisecond's work)
constexpr long long look_every_days = 1 << 16;

// The pieces in flight: worker threads score them, the calling thread hands them on in order.
// At most `ring.size()` pieces are ahead of the one being handed on, so memory stays bounded.
struct Pieces {
    struct Piece {
        std::vector<FitScore> scores;  // those scored so far, in order
        std::string text;              // their texts, one after the other
        std::vector<size_t> ends;      // where each one's text ends
        bool done = false;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Piece> ring;
    qint64 next_to_take = 0;  // the piece the calling thread is on
    qint64 next_to_score = 0;
    std::atomic<bool> over{false};  // handing on ended: the workers stop, mid-piece too
    Piece& at(qint64 piece) { return ring[size_t(piece % qint64(ring.size()))]; }
};
}  // namespace

namespace {
using Clock = std::chrono::steady_clock;

// One scan of a shard of the grid: its pieces, scored on the worker threads and handed on, in
// order, on the calling thread.
struct Scan {
    const FitProblem& p;
    const GridPoints& grid;
    const Shard shard;
    const std::function<bool(const ScoredPoint&)>& take;
    const PointWriter& write;
    const qint64 total, pieces;
    Pieces state;

    // what a worker has scored of a piece and not yet handed to it
    struct Scored {
        std::vector<FitScore> scores;
        std::string text;
        std::vector<size_t> ends;  // where each one's text ends
    };

    Scan(const FitProblem& problem, const GridPoints& g, Shard s,
         const std::function<bool(const ScoredPoint&)>& t, const PointWriter& w)
        : p(problem),
          grid(g),
          shard(s),
          take(t),
          write(w),
          total(s.size(g.size())),
          pieces((total + chunk_points - 1) / chunk_points) {}

    // The next piece to score, once there is room for it; false when none is left.
    bool next_piece(qint64* piece) {
        std::unique_lock<std::mutex> lock(state.mutex);
        state.changed.wait(lock, [&] {
            return state.over || state.next_to_score >= pieces ||
                   state.next_to_score < state.next_to_take + qint64(state.ring.size());
        });
        if (state.over || state.next_to_score >= pieces) return false;
        *piece = state.next_to_score++;
        return true;
    }

    // Whether to hand on what is scored now: the clock is read once every so many days run,
    // not after every point, and what is scored goes on at least so often.
    bool due(Clock::time_point& handed, long long& days_unlooked) const {
        days_unlooked += std::max(1, p.days);
        if (days_unlooked < look_every_days) return false;
        days_unlooked = 0;
        const Clock::time_point now = Clock::now();
        if (now - handed < hand_on_every) return false;
        handed = now;
        return true;
    }

    // Gives the piece what is scored of it; true when the worker is done with it.
    bool hand_to(qint64 piece, Scored& s, bool end) {
        std::lock_guard<std::mutex> lock(state.mutex);
        Pieces::Piece& in = state.at(piece);
        if (in.scores.empty()) {
            // the first of the piece: the buffers change hands, the piece's emptied ones (kept
            // at their size) coming back to be filled next
            in.scores.swap(s.scores);
            in.text.swap(s.text);
            in.ends.swap(s.ends);
        } else {
            in.scores.insert(in.scores.end(), s.scores.begin(), s.scores.end());
            for (size_t e : s.ends) in.ends.push_back(in.text.size() + e);
            in.text += s.text;
        }
        in.done = end;
        s.scores.clear();
        s.text.clear();
        s.ends.clear();
        state.changed.notify_all();
        return end || state.over;
    }

    void score_piece(qint64 piece, Scored& s) {
        const qint64 first = piece * chunk_points;
        const qint64 last = std::min(total, first + chunk_points);
        Clock::time_point handed = Clock::now();
        long long days_unlooked = 0;
        GridPoints::Walk walk(grid, shard.index(first), shard.n);
        for (qint64 position = first; position < last && !state.over;) {
            // the next points, side by side where there are enough
            const int count = int(std::min<qint64>(lane_count, last - position));
            Rates rates[lane_count];
            FitScore scores[lane_count];
            for (int l = 0; l < count; ++l) {
                if (position + l > first) walk.next();
                rates[l] = rates_with(p, walk.values());
            }
            // a piece's last few points are scored one at a time, each handed on as it ends
            const bool together = count == lane_count;
            if (together) score_side_by_side(p, rates, scores);
            for (int l = 0; l < count; ++l, ++position) {
                if (!together) scores[l] = score(p, rates[l]);
                s.scores.push_back(scores[l]);
                if (write && !s.scores.back().stopped) {
                    write({shard.index(position), s.scores.back(), {}}, rates[l], &s.text);
                    s.ends.push_back(s.text.size());
                }
                // the rest of the grid is not scored once the stop signal cut a point
                const bool end = s.scores.back().stopped || position + 1 == last;
                if (!end && !due(handed, days_unlooked)) continue;
                if (hand_to(piece, s, end)) return;
            }
        }
    }

    void work() {
        Scored s;
        for (qint64 piece; next_piece(&piece);) score_piece(piece, s);
    }

    // What the workers scored of the piece, handed on in order as it comes; false once `take`
    // says so or the stop signal cut a point.
    bool hand_on(qint64 piece, qint64* handed) {
        const qint64 first = piece * chunk_points;
        size_t taken = 0;
        Scored s;
        for (bool done = false; !done;) {
            {
                std::unique_lock<std::mutex> lock(state.mutex);
                Pieces::Piece& in = state.at(piece);
                state.changed.wait(lock, [&] { return in.done || in.scores.size() > taken; });
                done = in.done;
                if (done && taken == 0) {
                    // a piece that came whole (short points) is taken over, not copied
                    s.scores.swap(in.scores);
                    s.text.swap(in.text);
                    s.ends.swap(in.ends);
                } else {
                    s.scores.assign(in.scores.begin() + long(taken), in.scores.end());
                    const size_t from = taken > 0 && write ? in.ends[taken - 1] : 0;
                    s.text.assign(in.text, from, std::string::npos);
                    s.ends.clear();
                    for (size_t i = taken; i < in.ends.size(); ++i)
                        s.ends.push_back(in.ends[i] - from);
                }
                if (done) {
                    // emptied, its buffers kept for the pieces to come
                    in.scores.clear();
                    in.text.clear();
                    in.ends.clear();
                    in.done = false;
                    state.next_to_take = piece + 1;
                    state.changed.notify_all();
                }
            }
            for (size_t i = 0; i < s.scores.size(); ++i) {
                if (s.scores[i].stopped) return false;
                std::string_view said;
                if (write) {
                    const size_t start = i > 0 ? s.ends[i - 1] : 0;
                    said = std::string_view(s.text).substr(start, s.ends[i] - start);
                }
                const bool going = take({shard.index(first + qint64(taken)), s.scores[i], said});
                ++taken;
                ++*handed;
                if (!going) return false;
            }
        }
        return true;
    }
};
}  // namespace

qint64 scan_grid(const FitProblem& p, const GridPoints& grid, Shard shard, int threads,
                 const std::function<bool(const ScoredPoint&)>& take, const PointWriter& write) {
    Scan scan(p, grid, shard, take, write);
    threads = int(std::max<qint64>(1, std::min<qint64>(threads, scan.pieces)));
    scan.state.ring.resize(size_t(threads) * 4);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back([&scan] { scan.work(); });
    qint64 handed = 0;
    for (qint64 piece = 0; piece < scan.pieces && scan.hand_on(piece, &handed); ++piece) {
    }
    {
        std::lock_guard<std::mutex> lock(scan.state.mutex);
        scan.state.over = true;
        scan.state.changed.notify_all();
    }
    for (std::thread& t : workers) t.join();
    return handed;
}

std::string fit_fingerprint(const FitProblem& p, const GridPoints& grid) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the numbers' bytes
    const auto add = [&h](double v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    };
    const Compartments& c = p.start;
    for (double v : {c.S, c.E, c.I, c.H, c.D}) add(v);
    const Rates& r = p.rates;
    for (double v : {r.lambda, r.k1, r.sigma, r.gamma, r.alpha, r.mu, r.k2, r.k3}) add(v);
    add(r.dog_bite);
    for (double v : {double(p.gains.k2_on), p.gains.k2, double(p.gains.k3_on), p.gains.k3}) add(v);
    add(p.start_day);
    add(p.days);
    for (double w : p.weights) add(w);
    for (const QVector<double>* series : {&p.confirmed, &p.cured, &p.deaths}) {
        add(series->size());
        for (double v : *series) add(v);
    }
    add(fitted_days(p));
    for (const FitVariable& v : p.variables) {
        if (v.rate)
            for (const char* c = v.rate->symbol; *c; ++c) add(*c);
        add(int(v.part));
        add(v.low);
        add(v.high);
    }
    for (const QVector<double>& row : grid.rows) {
        add(row.size());
        for (double v : row) add(v);
    }
    // a law of the counts scores otherwise (the weighted error's sweeps keep their prints)
    if (p.model != ErrorModel::weighted) {
        add(int(p.model));
        add(p.dispersion);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

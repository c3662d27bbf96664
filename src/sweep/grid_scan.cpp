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
        PointText text;                // their texts, one after the other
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
    const std::function<bool(const ScoredPoints&)>& take;
    const PointWriter& write;
    const qint64 total, pieces;
    Pieces state;

    // what a worker has scored of a piece and not yet handed to it, or what the calling thread
    // took of a piece and hands on
    struct Scored {
        std::vector<FitScore> scores;
        PointText text;
    };

    Scan(const FitProblem& problem, const GridPoints& g, Shard s,
         const std::function<bool(const ScoredPoints&)>& t, const PointWriter& w)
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
    bool due(Clock::time_point& handed, long long& days_unlooked, int points) const {
        days_unlooked += points * std::max(1, p.days);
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
        } else {
            in.scores.insert(in.scores.end(), s.scores.begin(), s.scores.end());
            in.text.append(s.text.view());
        }
        in.done = end;
        s.scores.clear();
        s.text.clear();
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
            if (count == lane_count) {
                score_side_by_side(p, rates, scores);
                // written together, up to the first point the stop signal cut, which ends the
                // piece (the rest of the grid is not scored once it cut one)
                int written = 0;
                while (written < count && !scores[written].stopped) ++written;
                if (write && written > 0) write(rates, scores, written, &s.text);
                const int taken = std::min(count, written + 1);
                s.scores.insert(s.scores.end(), scores, scores + taken);
                position += taken;
                const bool end = written < count || position == last;
                if (!end && !due(handed, days_unlooked, taken)) continue;
                if (hand_to(piece, s, end)) return;
                continue;
            }
            // a piece's last few points are scored one at a time, each handed on as it ends
            for (int l = 0; l < count; ++l, ++position) {
                scores[l] = score(p, rates[l]);
                s.scores.push_back(scores[l]);
                if (write && !scores[l].stopped) write(&rates[l], &scores[l], 1, &s.text);
                const bool end = scores[l].stopped || position + 1 == last;
                if (!end && !due(handed, days_unlooked, 1)) continue;
                if (hand_to(piece, s, end)) return;
            }
        }
    }

    void work() {
        Scored s;
        for (qint64 piece; next_piece(&piece);) score_piece(piece, s);
    }

    // What the workers scored of the piece, handed on in order as it comes, many points at a
    // time; false once `take` says so or the stop signal cut a point.
    bool hand_on(qint64 piece, qint64* handed, Scored& s) {
        const qint64 first = piece * chunk_points;
        size_t taken = 0, text_taken = 0;
        for (bool done = false; !done;) {
            {
                std::unique_lock<std::mutex> lock(state.mutex);
                Pieces::Piece& in = state.at(piece);
                state.changed.wait(lock, [&] { return in.done || in.scores.size() > taken; });
                done = in.done;
                if (done && taken == 0) {
                    // a piece that came whole (short points) is taken over, not copied, its
                    // buffers given the ones emptied before
                    s.scores.swap(in.scores);
                    s.text.swap(in.text);
                } else {
                    s.scores.assign(in.scores.begin() + long(taken), in.scores.end());
                    s.text.clear();
                    s.text.append(in.text.view().substr(text_taken));
                }
                text_taken += s.text.size();
                if (done) {
                    // emptied, its buffers kept for the pieces to come
                    in.scores.clear();
                    in.text.clear();
                    in.done = false;
                    state.next_to_take = piece + 1;
                    state.changed.notify_all();
                }
            }
            // a point the stop signal cut wrote nothing and is the last its worker scored
            size_t count = s.scores.size();
            const bool cut = count > 0 && s.scores.back().stopped;
            if (cut) --count;
            if (count > 0) {
                const ScoredPoints points{shard, first + qint64(taken), s.scores.data(), count,
                                          s.text.view()};
                *handed += qint64(count);
                if (!take(points)) return false;
            }
            taken += s.scores.size();
            if (cut) return false;
        }
        return true;
    }
};
}  // namespace

void PointText::grow(size_t n) {
    // at least doubled: a piece's text grows a few times, then is kept at its size
    const size_t capacity = std::max(size_ + n, 2 * capacity_);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void PointText::append(std::string_view text) {
    char* at = room(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    written(at + text.size());
}

void PointText::swap(PointText& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

qint64 scan_grid(const FitProblem& p, const GridPoints& grid, Shard shard, int threads,
                 const std::function<bool(const ScoredPoints&)>& take, const PointWriter& write) {
    Scan scan(p, grid, shard, take, write);
    threads = int(std::max<qint64>(1, std::min<qint64>(threads, scan.pieces)));
    scan.state.ring.resize(size_t(threads) * 4);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back([&scan] { scan.work(); });
    qint64 handed = 0;
    Scan::Scored s;
    for (qint64 piece = 0; piece < scan.pieces && scan.hand_on(piece, &handed, s); ++piece) {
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

// Measures what the HTTP client costs over libcurl used directly: the same loopback server (one
// thread, LoopbackAnswerServer) and the same requests, side by side in one run. Three
// measurements: one request at a time, 16 in flight, and one at a time while every core is kept
// busy by a CPU-bound load of the benchmark's own (child processes that only count). Each is
// repeated in short rounds that alternate between the two sides, and prints per side the median
// time a request with the middle half of the rounds as its spread, the processor time a request
// cost the whole process (server included) and the sleeps a request took (voluntary context
// switches, every thread of the process): a hand-off between threads shows as a sleep more. The
// ratio that counts is the median of the rounds' ratios.
//
//   bench_http [--requests N] [--rounds N] [--quiet | --busy]
//
// N requests a round one at a time (100 unless told; twice as many with 16 in flight, half as
// many on busy cores), 61 rounds. --quiet measures only the first two, --busy only the third;
// without either, all three.
#include <curl/curl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BenchStats.h"
#include "LoopbackAnswerServer.h"
#include "foundation/RunLoop.h"
#include "net/HttpClient.h"

namespace {

constexpr int kInFlight = 16;
const char* kPath = "/entry/services/open/srv/route";
const char* kRequestBody =
    R"({"device_type":"PHONE","version":"2.0","service_code":"QN_APP_TOP_IMG","language":"zh_CN"})";
const char* kAnswer = R"({"status":"Y","results":[{"img_path":"/img/1.png","title":"a"}]})";

using Steady = std::chrono::steady_clock;

// What one round of one side cost.
struct Sample {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time of the whole process
    long sleeps = 0;        // voluntary context switches of the whole process
};

struct Usage {
    Steady::time_point start = Steady::now();
    rusage before = now();

    static rusage now() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage;
    }
    static double seconds(const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; }

    Sample finish() const {
        rusage after = now();
        Sample sample;
        sample.seconds = std::chrono::duration<double>(Steady::now() - start).count();
        sample.cpuSeconds = seconds(after.ru_utime) - seconds(before.ru_utime) +
                            seconds(after.ru_stime) - seconds(before.ru_stime);
        sample.sleeps = after.ru_nvcsw - before.ru_nvcsw;
        return sample;
    }
};

size_t discard(char*, size_t size, size_t count, void* sink) {
    static_cast<std::string*>(sink)->append(size * count, ' ');
    return size * count;
}

// libcurl as a program would use it by itself: the easy interface one request at a time, a multi
// handle for several at once.
struct PlainCurl {
    std::string url;
    curl_slist* headers = nullptr;
    std::string sink;
    CURL* single = nullptr;
    CURLM* multi = nullptr;
    std::vector<CURL*> handles;

    explicit PlainCurl(std::string url) : url(std::move(url)) {
        headers = curl_slist_append(headers, "Content-Type: application/json");
    }
    ~PlainCurl() {
        if (single) curl_easy_cleanup(single);
        for (CURL* easy : handles) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }

    void prepare(CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kRequestBody);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    }

    Sample run(int count, int width) { return width == 1 ? sequential(count) : concurrent(count); }

    // One easy handle for the whole run: it keeps its connection.
    Sample sequential(int count) {
        if (!single) {
            single = curl_easy_init();
            prepare(single);
        }
        Usage usage;
        for (int i = 0; i < count; ++i) {
            sink.clear();
            if (curl_easy_perform(single) != CURLE_OK) std::abort();
        }
        return usage.finish();
    }

    // One multi handle and its easy handles for the whole run, as the client keeps its own.
    Sample concurrent(int count) {
        if (!multi) {
            multi = curl_multi_init();
            for (int i = 0; i < kInFlight; ++i) {
                CURL* easy = curl_easy_init();
                prepare(easy);
                handles.push_back(easy);
            }
        }
        Usage usage;
        int started = 0, finished = 0;
        for (CURL* easy : handles) {
            if (started == count) break;
            ++started;
            curl_multi_add_handle(multi, easy);
        }
        while (finished < count) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                if (message->data.result != CURLE_OK) std::abort();
                ++finished;
                CURL* easy = message->easy_handle;
                curl_multi_remove_handle(multi, easy);
                if (started < count) {
                    ++started;
                    curl_multi_add_handle(multi, easy);
                }
            }
            if (finished < count) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        return usage.finish();
    }
};

struct ThroughClient {
    net::HttpClient& client;
    foundation::RunLoop& loop;
    net::HttpRequest request;

    // Keeps `width` requests going until `count` have been answered.
    Sample run(int count, int width) {
        int started = 0, answered = 0;
        std::function<void()> sendOne = [&] {
            ++started;
            client.send(request, [&](net::HttpResult result) {
                if (!result.ok() || result->status != 200) std::abort();
                ++answered;
                if (started < count) sendOne();
            });
        };
        Usage usage;
        for (int i = 0; i < width && started < count; ++i) sendOne();
        if (!loop.runUntil([&] { return answered == count; }, 600)) std::abort();
        return usage.finish();
    }
};

// A CPU-bound load on every core: one child process per core that only counts, at the same
// priority as the benchmark. The children die with the benchmark, however it ends.
class BusyCores {
public:
    BusyCores() {
        unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        pid_t parent = getpid();
        for (unsigned i = 0; i < cores; ++i) {
            pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) _exit(0);
                volatile unsigned long long x = 1;
                for (;;) x = x * 6364136223846793005ull + 1442695040888963407ull;
            }
            if (child > 0) children_.push_back(child);
        }
    }
    ~BusyCores() {
        for (pid_t child : children_) kill(child, SIGKILL);
        for (pid_t child : children_) waitpid(child, nullptr, 0);
    }
    size_t count() const { return children_.size(); }

private:
    std::vector<pid_t> children_;
};

// The value below which `fraction` of the values lie, between neighbours where it falls between.
double quantile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    double at = fraction * static_cast<double>(values.size() - 1);
    size_t below = static_cast<size_t>(at);
    size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

struct Measurement {
    std::string name;
    int width;
    int count;
    double limit;
    std::vector<Sample> plain, client;
};

std::vector<double> perRequest(const std::vector<Sample>& samples, int count,
                               double (*field)(const Sample&)) {
    std::vector<double> values;
    for (const Sample& sample : samples) values.push_back(field(sample) / count);
    return values;
}

void printSide(const char* side, const std::vector<Sample>& samples, int count) {
    auto times = perRequest(samples, count, [](const Sample& s) { return s.seconds * 1e6; });
    auto cpu = perRequest(samples, count, [](const Sample& s) { return s.cpuSeconds * 1e6; });
    auto sleeps = perRequest(samples, count, [](const Sample& s) { return double(s.sleeps); });
    std::printf("  %-15s %7.1f us a request (middle half %.1f to %.1f), cpu %.1f us, sleeps %.2f\n",
                side, median(times), quantile(times, 0.25), quantile(times, 0.75), median(cpu),
                median(sleeps));
}

// Rounds alternate between the two sides, so the ratio of each round compares like with like
// even when the machine's load drifts; the median of those ratios is the figure that counts.
double ratioOf(const Measurement& m) {
    std::vector<double> ratios;
    for (size_t i = 0; i < m.plain.size(); ++i) {
        ratios.push_back(m.client[i].seconds / m.plain[i].seconds);
    }
    double ratio = median(ratios);
    std::printf("%s, %d requests a round, %zu rounds:\n", m.name.c_str(), m.count, m.plain.size());
    printSide("raw libcurl", m.plain, m.count);
    printSide("gateway client", m.client, m.count);
    std::printf("  ratio %.3f (middle half of the rounds %.3f to %.3f, all %.3f to %.3f)\n", ratio,
                quantile(ratios, 0.25), quantile(ratios, 0.75),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    return ratio;
}

void measure(Measurement& m, PlainCurl& plain, ThroughClient& through, int rounds) {
    // Warm up: connections, caches, the server's threads, the load's spread over the cores.
    plain.run(std::max(50, m.count / 10), m.width);
    through.run(std::max(50, m.count / 10), m.width);
    for (int round = 0; round < rounds; ++round) {
        // Who goes first changes every round, so neither side always follows the other.
        if (round % 2 == 0) {
            m.plain.push_back(plain.run(m.count, m.width));
            m.client.push_back(through.run(m.count, m.width));
        } else {
            m.client.push_back(through.run(m.count, m.width));
            m.plain.push_back(plain.run(m.count, m.width));
        }
    }
}

int usage() {
    std::fprintf(stderr, "usage: bench_http [--requests N] [--rounds N] [--quiet | --busy]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Short rounds, many of them: the machine's load drifts less within a pair of rounds.
    int count = 100;
    int rounds = 61;
    bool quiet = true, busy = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--requests" || arg == "--rounds") && i + 1 < argc) {
            int value = std::atoi(argv[++i]);
            if (value <= 0) return usage();
            (arg == "--requests" ? count : rounds) = value;
        } else if (arg == "--quiet") {
            busy = false;
        } else if (arg == "--busy") {
            quiet = false;
        } else {
            return usage();
        }
    }
    if (!quiet && !busy) return usage();
    curl_global_init(CURL_GLOBAL_DEFAULT);

    LoopbackAnswerServer server(kAnswer);
    if (server.port() == 0) {
        std::fprintf(stderr, "bench_http: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + kPath;

    foundation::RunLoop& loop = foundation::RunLoop::main();
    loop.adoptCurrentThread();
    std::vector<Measurement> measurements;
    if (quiet) {
        measurements.push_back({"one at a time", 1, count, 1.05});
        measurements.push_back({"16 in flight", kInFlight, 2 * count, 1.05});
    }
    size_t loaded = 0;
    {
        PlainCurl plain(url);
        net::HttpClient client(loop);
        ThroughClient through{client,
                              loop,
                              {.method = "POST",
                               .url = url,
                               .headers = {{"Content-Type", "application/json"}},
                               .body = kRequestBody,
                               // A query, as the gateway client sends it.
                               .repeatable = true}};
        for (Measurement& m : measurements) measure(m, plain, through, rounds);
        if (busy) {
            // Requests are slower under load: fewer a round keep the run short.
            Measurement m{"one at a time, every core busy", 1, std::max(1, count / 2), 1.2};
            BusyCores load;
            loaded = load.count();
            measure(m, plain, through, rounds);
            measurements.push_back(std::move(m));
        }
    }

    std::string load =
        loaded ? ", busy rounds beside " + std::to_string(loaded) + " counting processes" : "";
    std::printf("bench_http: loopback server, %u cores%s\n", std::thread::hardware_concurrency(),
                load.c_str());
    for (const Measurement& m : measurements) {
        bench::printGoal("gateway client / raw libcurl, " + m.name, ratioOf(m), "x", m.limit);
    }
    return 0;
}

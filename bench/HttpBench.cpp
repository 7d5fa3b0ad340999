// Measures what the HTTP client costs over libcurl used directly: the same loopback server and
// the same requests, first one at a time, then 16 in flight. The client's answers travel through
// its I/O thread and the main run loop, so the ratio shows that price.
#include <curl/curl.h>
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/RunLoop.h"
#include "net/HttpClient.h"

namespace {

constexpr int kInFlight = 16;
constexpr int kRounds = 9;
const char* kPath = "/entry/services/open/srv/route";
const char* kRequestBody =
    R"({"device_type":"PHONE","version":"2.0","service_code":"QN_APP_TOP_IMG","language":"zh_CN"})";
const char* kAnswer = R"({"status":"Y","results":[{"img_path":"/img/1.png","title":"a"}]})";

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

size_t discard(char*, size_t size, size_t count, void* sink) {
    static_cast<std::string*>(sink)->append(size * count, ' ');
    return size * count;
}

struct PlainCurl {
    std::string url;
    curl_slist* headers = nullptr;
    std::string sink;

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

    // One easy handle for the whole run: it keeps its connection.
    double sequential(int count) {
        if (!single) {
            single = curl_easy_init();
            prepare(single);
        }
        auto start = Steady::now();
        for (int i = 0; i < count; ++i) {
            sink.clear();
            if (curl_easy_perform(single) != CURLE_OK) std::abort();
        }
        return secondsSince(start);
    }

    // One multi handle and its easy handles for the whole run, as the client keeps its own.
    double concurrent(int count) {
        if (!multi) {
            multi = curl_multi_init();
            for (int i = 0; i < kInFlight; ++i) {
                CURL* easy = curl_easy_init();
                prepare(easy);
                handles.push_back(easy);
            }
        }
        auto start = Steady::now();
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
        return secondsSince(start);
    }

    CURL* single = nullptr;
    CURLM* multi = nullptr;
    std::vector<CURL*> handles;
};

struct ThroughClient {
    net::HttpClient& client;
    foundation::RunLoop& loop;
    net::HttpRequest request;

    // Keeps `width` requests going until `count` have been answered.
    double run(int count, int width) {
        int started = 0, answered = 0;
        std::function<void()> sendOne = [&] {
            ++started;
            client.send(request, [&](net::HttpResult result) {
                if (!result.ok() || result->status != 200) std::abort();
                ++answered;
                if (started < count) sendOne();
            });
        };
        auto start = Steady::now();
        for (int i = 0; i < width && started < count; ++i) sendOne();
        if (!loop.runUntil([&] { return answered == count; }, 120)) std::abort();
        return secondsSince(start);
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rounds alternate between the two, so the ratio of each round compares like with like even
// when the machine's load drifts; the median of those ratios is the figure that counts.
void report(const char* what, int count, const std::vector<double>& plain,
            const std::vector<double>& client) {
    std::vector<double> ratios;
    for (size_t i = 0; i < plain.size(); ++i) ratios.push_back(client[i] / plain[i]);
    double p = median(plain), c = median(client), ratio = median(ratios);
    std::printf(
        "%-12s %d requests: libcurl %.3f s (%.1f us/req), net::HttpClient %.3f s "
        "(%.1f us/req), ratio %.3f %s\n",
        what, count, p, p * 1e6 / count, c, c * 1e6 / count, ratio,
        ratio <= 1.15 ? "(goal <= 1.15 met)" : "(goal <= 1.15 MISSED)");
}

}  // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_http [requests per run, default 1000]\n");
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);

    httplib::Server server;
    // Every connection holds a server thread while it is open; both sides keep theirs.
    server.new_task_queue = [] { return new httplib::ThreadPool(4 * kInFlight); };
    server.set_keep_alive_max_count(1000000);
    // Headers and body go out in separate writes; Nagle would hold the body for a delayed ACK.
    server.set_tcp_nodelay(true);
    server.Post(kPath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kAnswer, "application/json");
    });
    int listening = -1;
    server.set_socket_options([&listening](socket_t socket) {
        if (listening < 0) listening = socket;
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "bench_http: cannot listen on 127.0.0.1\n");
        return 1;
    }
    // httplib's backlog of 5 drops SYNs of a burst of connections (retried a second later).
    ::listen(listening, SOMAXCONN);
    std::thread listener([&] { server.listen_after_bind(); });
    std::string url = "http://127.0.0.1:" + std::to_string(port) + kPath;

    foundation::RunLoop& loop = foundation::RunLoop::main();
    loop.adoptCurrentThread();
    std::vector<double> plainSequential, clientSequential, plainConcurrent, clientConcurrent;
    {
        PlainCurl plain(url);
        net::HttpClient client(loop);
        ThroughClient through{client,
                              loop,
                              {.method = "POST",
                               .url = url,
                               .headers = {{"Content-Type", "application/json"}},
                               .body = kRequestBody}};
        // Warm up: connections, caches, the server's threads.
        plain.sequential(50);
        plain.concurrent(100);
        through.run(50, 1);
        through.run(100, kInFlight);
        for (int round = 0; round < kRounds; ++round) {
            plainSequential.push_back(plain.sequential(count));
            clientSequential.push_back(through.run(count, 1));
            plainConcurrent.push_back(plain.concurrent(count));
            clientConcurrent.push_back(through.run(count, kInFlight));
        }
    }
    std::printf("bench_http: loopback, medians of %d rounds\n", kRounds);
    report("sequential", count, plainSequential, clientSequential);
    report("16 in flight", count, plainConcurrent, clientConcurrent);

    while (!server.is_running()) std::this_thread::yield();
    server.stop();
    listener.join();
    return 0;
}

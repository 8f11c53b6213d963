/*
 * Checks certificate handling in WebRequest against a real TLS server: an unknown issuer fails,
 * the issuer given through SetCaFile passes, and a host name the certificate lacks fails. The
 * fixture starts one server per test with its own certificate, and each request is polled to its
 * end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/TlsTestServer.h"
#include "engine/net/WebRequest.h"

namespace tg {
namespace {

bool PollUntilDone(const WebRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.isDone();
}

class WebRequestTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can
        // use server without a null check.
        if (TlsTestServer::ToolPath().empty()) GTEST_SKIP() << "the openssl tool is not installed";
        // Process id and test name keep parallel runs apart; a shared folder would be deleted by
        // whichever server ended first.
        server = std::make_unique<TlsTestServer>(
            std::filesystem::temp_directory_path() /
            ("tg_tls_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_TRUE(server->ready()) << "the local TLS server did not start";
    }

    std::string Url(const std::string& host) const {
        return "https://" + host + ":" + std::to_string(server->port()) + "/";
    }

    std::unique_ptr<TlsTestServer> server;
};

TEST_F(WebRequestTlsTest, UntrustedCertificateIsRejected) {
    // No CA file is set, so the self-signed certificate has no known issuer.
    auto request = WebRequest::Get(Url("127.0.0.1"));
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebRequestTlsTest, CertificateFromTheGivenCaFileIsTrusted) {
    auto request = WebRequest::Get(Url("127.0.0.1"));
    request->SetCaFile(server->caFile().string());
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_FALSE(request->downloadText().empty());
}

TEST_F(WebRequestTlsTest, CertificateForAnotherHostIsRejected) {
    // The certificate names 127.0.0.1 only, so "localhost" must not pass the host check.
    auto request = WebRequest::Get(Url("localhost"));
    // With the issuer accepted, the host name is what this test puts to the proof.
    request->SetCaFile(server->caFile().string());
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->responseCode(), 0);
}

}  // namespace
}  // namespace tg

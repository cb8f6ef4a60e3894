/*
 * Checks the prompt without showing a box or running a real installer: the fixture's hooks answer
 * the question and record starts and waits, and the tests compare that record with what should
 * have run. The record lasts for a whole test, so its lists of starts and waits grow until they
 * are reset.
 */
#include "launchers/doc_prompt.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "launchers/launcher_test_fixture.h"

namespace {

using DocPrompt = LauncherTest;

// Each build asks its own question and, on Yes, runs its installer from the
// program's own folder, waiting for it.
TEST_F(DocPrompt, EachBuildAsksItsQuestionAndRunsItsInstallerOnYes) {
  struct Case {
    DocPromptBuild build;
    std::u16string message;
    const char* installer;  // below the program's folder
  };
  const Case cases[] = {
      {DOCPROMPT_GERMAN, u"Acrobat Reader installieren(zum Ansehen der Anleitung notwendig) ?",
       "extras/AdbeRdr940_de.exe"},
      {DOCPROMPT_ENGLISH, u"Install Acrobat Reader(needed to read the manual)?", "extras/AdbeRdr940_en.exe"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's starts and waits; the default answer is No, so Yes has to be set
    // after this.
    record() = LauncherRecord{};
    record().answer = ANSWER_YES;
    EXPECT_EQ(docPromptMain(DOC_PROMPT_TEXTS[c.build]), 0);
    EXPECT_EQ(record().questions, (std::vector<std::u16string>{u"Acrobat Reader", c.message}));
    // The English text stores a backslash in its path, yet the started path is expected with a
    // slash.
    const std::string path = ownFolder() + c.installer;
    ASSERT_EQ(record().starts.size(), 1u) << c.installer;
    EXPECT_EQ(record().starts[0].path, path);
    EXPECT_EQ(record().starts[0].argv, std::vector<std::string>{path});
    // The id waited for must be the one the start hook handed out.
    EXPECT_EQ(record().waits, std::vector<int>{RECORDED_PID});
  }
}

TEST_F(DocPrompt, NoStartsNothing) {
  record().answer = ANSWER_NO;
  EXPECT_EQ(docPromptMain(DOC_PROMPT_TEXTS[DOCPROMPT_GERMAN]), 0);
  EXPECT_TRUE(record().starts.empty());
  EXPECT_TRUE(record().waits.empty());
}

TEST_F(DocPrompt, WithoutADisplayItSaysSoStartsNothingAndFails) {
  record().answer = ANSWER_NO_DISPLAY;
  testing::internal::CaptureStderr();
  EXPECT_NE(docPromptMain(DOC_PROMPT_TEXTS[DOCPROMPT_ENGLISH]), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_TRUE(record().starts.empty());
}

TEST_F(DocPrompt, AnInstallerThatCannotStartIsNotWaitedFor) {
  // The start hook records the attempt before it fails with this errno, which is why one start is
  // counted but no wait.
  record().startError = ENOENT;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(runAndWait(u"extras\\AdbeRdr940_en.exe"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot start " + installerPath(ownFolder(), u"extras\\AdbeRdr940_en.exe")), std::string::npos)
      << said;
  EXPECT_EQ(record().starts.size(), 1u);
  EXPECT_TRUE(record().waits.empty());
  record().startError = 0;
  EXPECT_TRUE(runAndWait(u"extras\\AdbeRdr940_en.exe"));
  EXPECT_EQ(record().waits, std::vector<int>{RECORDED_PID});
  // An empty command line names nothing to start.
  EXPECT_FALSE(runAndWait(u""));
  // Still two, because the empty command line returned before the start hook.
  EXPECT_EQ(record().starts.size(), 2u);
}

}  // namespace

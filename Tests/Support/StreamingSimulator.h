// The capture-server simulator sending over UDP on loopback to a port of this machine, one tick at a
// time, for tests of the live path. Link VexorCaptureSimulatorCore to use it.
#pragma once

#include "CaptureSimulator.h"
#include "CoreMinimal.h"
#include "DatagramSink.h"
#include "HAL/PlatformProcess.h"
#include "MotionClip.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace VexorTest
{
	/** Polls until the condition holds; false after a generous bound, so that a fault fails rather than hangs. */
	inline bool WaitUntil(const std::function<bool()>& Condition)
	{
		for (int32 Attempt = 0; Attempt < 2500; ++Attempt)
		{
			if (Condition())
			{
				return true;
			}
			FPlatformProcess::Sleep(0.002f);
		}
		return Condition();
	}

	/**
	 * The simulator's pose (right-handed, Y up, centimetres) as the engine holds it (left-handed, Z up,
	 * centimetres): X stays, Y and Z swap; a reflection, so the rotation's vector part turns sign too.
	 */
	inline FTransform ToEngine(const FSimTransform& Pose)
	{
		const FQuat Rotation(-Pose.Rotation.X, -Pose.Rotation.Z, -Pose.Rotation.Y, Pose.Rotation.W);
		return FTransform(Rotation, FVector(Pose.Translation.X, Pose.Translation.Z, Pose.Translation.Y), FVector(Pose.Scale.X, Pose.Scale.Z, Pose.Scale.Y));
	}

	/** The simulator writing into a UDP socket towards a port of this machine. */
	struct FStreamingSimulator
	{
		FUdpDatagramSink Sink;
		std::unique_ptr<FCaptureSimulator> Simulator;
		std::shared_ptr<const FMotionClip> Clip;
		uint32 Rate;

		FStreamingSimulator(int32 Port, const FSimulatorSettings& Settings, std::shared_ptr<const FMotionClip> InClip, const std::string& SubjectName = "Performer1")
			: Clip(MoveTemp(InClip))
			, Rate(Settings.Rate)
		{
			std::string Error;
			EXPECT_TRUE(Sink.Open("127.0.0.1", uint16_t(Port), Error)) << Error;
			FSimulatedSubject Subject;
			Subject.Name = SubjectName;
			Subject.Clip = Clip;
			std::vector<FSimulatedSubject> Subjects = { Subject };
			EXPECT_EQ(FCaptureSimulator::CheckSubjects(Subjects, Settings), "");
			Simulator = std::make_unique<FCaptureSimulator>(Settings, MoveTemp(Subjects), Sink);
		}

		/** Sends the next tick; returns the clip frame it carried. */
		const std::vector<FSimTransform>& Tick()
		{
			const uint64 TickNumber = Simulator->GetCounters().Ticks;
			Simulator->Tick(double(TickNumber) / Rate);
			return Clip->Frames[TickNumber % Clip->Frames.size()];
		}
	};
}

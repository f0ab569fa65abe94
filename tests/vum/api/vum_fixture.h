// A fresh library for each test: root object and simulator made as the program makes them,
// everything destroyed afterwards; small readers for parameters.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <vum/vum.h>

class VumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = VUMRootObject();
        simulator = VUMCreateSimulator("MySimulator", "FrequencyDomain", "MultiModal");
        ASSERT_NE(root, nullptr);
        ASSERT_NE(simulator, nullptr);
    }
    void TearDown() override { VUMRootDestroy(); }

    VUMHandle Element(const char* name, const char* prototype)
    {
        VUMHandle element = VUMCreateElement(simulator, name, prototype);
        EXPECT_NE(element, nullptr) << VUMGetLastErrorMessage();
        return element;
    }

    // The number of a data property of an element or of the simulator.
    static double Number(VUMHandle object, const char* name)
    {
        VUMHandle property = VUMFindDataProperty(object, name, nullptr);
        EXPECT_NE(property, nullptr) << VUMGetLastErrorMessage();
        return VUMGetDouble(VUMGetValue(property));
    }

    static std::string Definition(VUMHandle object, const char* name)
    {
        const char* text = VUMGetDefinitionString(VUMFindDataProperty(object, name, nullptr));
        return text ? text : "(nil)";
    }

    // Every definition string of the objects, in walking order.
    static std::vector<std::string> Definitions(const std::vector<VUMHandle>& objects)
    {
        std::vector<std::string> all;
        for (VUMHandle object : objects)
            for (VUMHandle p = VUMGetDataProperties(object, nullptr); p;
                 p = VUMGetDataProperties(object, p))
                all.push_back(VUMGetDefinitionString(p));
        return all;
    }

    // The undo text the program builds: every definition string followed by "; ".
    static std::string UndoText(const std::vector<VUMHandle>& objects)
    {
        std::string text;
        for (const std::string& definition : Definitions(objects))
            text += definition + "; ";
        return text;
    }

    static std::string LastError() { return VUMGetLastErrorMessage(); }

    VUMHandle root = nullptr;
    VUMHandle simulator = nullptr;
};
